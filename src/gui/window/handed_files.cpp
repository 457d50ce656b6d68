#include "window/handed_files.h"

#include "window/form1.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace parvex {

void Take_Handed_Files(TForm1& form, const QStringList& files) {
    if (!form.startup_complete()) {
        // The window is still being made (splash, settings, token tables): ask again shortly.
        QPointer<TForm1> later(&form);
        QTimer::singleShot(200, &form, [later, files] {
            if (later)
                Take_Handed_Files(*later, files);
        });
        return;
    }
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    // A platform without windows of its own (offscreen) cannot raise one and says so each time.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        form.raise();
        form.activateWindow();
    }
    if (!files.isEmpty())
        form.Drop_Files_Handler({}, files);
}

} // namespace parvex
