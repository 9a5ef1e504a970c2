#!/usr/bin/env bash
# Builds Velquor the way a distribution packager does: no preset, a Release build type and
# Debian's own compiler and linker flags, then makes the Debian package and checks what it
# declares and carries. Warnings stay warnings here, as in a packager's build.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
dir=$(realpath -m "${1:-build-package}")
log=$dir.log
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1 &&
    cmake --build "$dir" -j "$(job_count)" >>"$log" 2>&1 &&
    (cd "$dir" && cpack >>"$log" 2>&1) || {
    cat "$log"
    echo "packager build failed (log: $log)" >&2
    exit 1
}
deb=$(ls "$dir"/velquor_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "$deb: Depends: $depends"
duplicates=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | sort | uniq -d)
[ -z "$duplicates" ] || { echo "dependency declared twice: $duplicates" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velquor ./usr/share/doc/velquor/copyright ./usr/share/doc/velquor/changelog.gz \
    ./usr/share/man/man1/velquor.1.gz \
    ./usr/share/applications/org.example.Velquor.desktop ./usr/share/metainfo/org.example.Velquor.metainfo.xml; do
    grep -q " $path\$" <<<"$contents" || { echo "$deb lacks $path" >&2; exit 1; }
done
# One contact and one homepage: the control file's, the metainfo's and the about window's.
homepage=$(dpkg-deb -f "$deb" Homepage)
contact=$(dpkg-deb -f "$deb" Maintainer | sed 's/.*<\(.*\)>.*/\1/')
metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/org.example.Velquor.metainfo.xml)
grep -qF "<url type=\"homepage\">$homepage</url>" <<<"$metainfo" ||
    { echo "the metainfo's homepage is not $homepage" >&2; exit 1; }
grep -qF "<update_contact>$contact</update_contact>" <<<"$metainfo" ||
    { echo "the metainfo's contact is not $contact" >&2; exit 1; }
grep -qF "<string>${homepage#https://}</string>" ui/USobre.ui ||
    { echo "the about window does not show ${homepage#https://}" >&2; exit 1; }
grep -qF "<string>$contact</string>" ui/USobre.ui ||
    { echo "the about window does not show $contact" >&2; exit 1; }
# The changelog's newest entry is this version.
changelog_version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
    { echo "packaging/changelog is at $changelog_version, the package at $(dpkg-deb -f "$deb" Version)" >&2; exit 1; }
# Debian's own checks, the pedantic ones included: no error and no warning.
lintian --pedantic --fail-on error,warning "$deb"
echo "packager build: ok"
