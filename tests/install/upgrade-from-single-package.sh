#!/usr/bin/env bash
# An upgrade from the single package of old (parvex 2.6.28 held both programs) to the pair
# parvex-list + parvex, done by dpkg in a root and database of its own: no error, both packages
# installed and configured, none left half-installed, and every file owned by the new packages.
# apt unpacks parvex-list before parvex (parvex depends on it), so that order is the one that
# must work; the other order is tried too. The libraries the packages depend on are stood in for
# by empty packages, so that dpkg checks the real Depends, Breaks and Replaces fields.
# Usage: upgrade-from-single-package.sh PARVEX_LIST_DEB PARVEX_DEB
set -euo pipefail
cli=$(realpath "$1")
gui=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The old package: every file of both new ones, in one package named parvex, version 2.6.28.
old="$work/old"
dpkg-deb -x "$cli" "$old"
dpkg-deb -x "$gui" "$old"
mkdir -p "$old/DEBIAN"
cat > "$old/DEBIAN/control" <<EOF
Package: parvex
Version: 2.6.28
Architecture: $(dpkg-deb -f "$gui" Architecture)
Maintainer: $(dpkg-deb -f "$gui" Maintainer)
Depends: $(dpkg-deb -f "$gui" Depends | sed 's/parvex-list ([^)]*), //')
Description: Pascal source lister (both programs in one package)
 The package as it was before the command line had a package of its own.
EOF
dpkg-deb --root-owner-group -b "$old" "$work/parvex_2.6.28.deb" >/dev/null

# An empty package for every other package the new ones depend on (the first of alternatives).
stubs=()
for dep in $(for deb in "$cli" "$gui"; do dpkg-deb -f "$deb" Depends; done |
             tr ',' '\n' | sed 's/|.*//; s/(.*//; s/[[:space:]]//g' | sort -u); do
  case $dep in parvex | parvex-list | "") continue ;; esac
  mkdir -p "$work/stub-$dep/DEBIAN"
  printf 'Package: %s\nVersion: 999\nArchitecture: all\nMaintainer: test <test@example.org>\nDescription: stand-in\n stand-in for the upgrade test\n' \
    "$dep" > "$work/stub-$dep/DEBIAN/control"
  dpkg-deb --root-owner-group -b "$work/stub-$dep" "$work/stub-$dep.deb" >/dev/null
  stubs+=("$work/stub-$dep.deb")
done

try_upgrade() { # the order of the new packages, as dpkg is given them
  local root="$work/root-$1" log="$work/dpkg-$1.log"
  shift
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  local dpkg=(dpkg --root="$root" --admindir="$root/var/lib/dpkg" --force-not-root
              --force-script-chrootless --log=/dev/null)
  "${dpkg[@]}" -i "${stubs[@]}" "$work/parvex_2.6.28.deb" >"$log" 2>&1 ||
    fail "the old package did not install: $(cat "$log")"
  # As apt calls it: the packages that a new one breaks may be deconfigured meanwhile.
  "${dpkg[@]}" --auto-deconfigure -i "$@" >"$log" 2>&1 ||
    fail "the upgrade ($*) failed: $(cat "$log")"
  ! grep -qiE 'error|warning|also in package' "$log" || fail "the upgrade ($*) said: $(cat "$log")"
  local audit
  audit=$("${dpkg[@]}" --audit 2>&1) || true
  [ -z "$audit" ] || fail "after the upgrade ($*) dpkg --audit says: $audit"
  for p in parvex-list parvex; do
    local state
    state=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${db:Status-Abbrev} ${Version}' "$p")
    [ "$state" = "ii  $(dpkg-deb -f "$cli" Version)" ] || fail "after the upgrade ($*) $p is '$state'"
  done
  for f in /usr/bin/parvex-list /usr/share/man/man1/parvex-list.1.gz; do
    [ -e "$root$f" ] || fail "after the upgrade ($*) $f is gone"
    local owner
    owner=$(dpkg-query --admindir="$root/var/lib/dpkg" -S "$f" | sed 's/:.*//')
    [ "$owner" = parvex-list ] || fail "after the upgrade ($*) $f belongs to '$owner'"
  done
  [ -e "$root/usr/bin/parvex" ] || fail "after the upgrade ($*) /usr/bin/parvex is gone"
}

try_upgrade cli-first "$cli" "$gui"
try_upgrade gui-first "$gui" "$cli"
echo "Upgrade from the single package parvex 2.6.28 to $(basename "$cli") and $(basename "$gui"): fine"
