#!/usr/bin/env bash
# Installs the built program into a scratch prefix and validates its desktop files.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=example.tessaly.Tessaly
for f in bin/tessaly lib/tessaly/tessaly-scan share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/mime/packages/$id.xml; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
# "Open With" needs the picture types and a file list on the command; the software centre lists the same types.
desktop=$prefix/share/applications/$id.desktop
grep -qx 'Exec=tessaly %F' "$desktop" || { echo "the menu entry does not pass files"; exit 1; }
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
[ -n "$types" ] || { echo "the menu entry names no picture types"; exit 1; }
provided=$(sed -n 's:.*<mediatype>\(.*\)</mediatype>.*:\1:p' "$prefix/share/metainfo/$id.metainfo.xml" | sort)
[ "$types" = "$provided" ] || { echo "menu entry and metainfo name different picture types"; exit 1; }
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
# Cover files: the menu entry takes their type, and the MIME database built from the installed package
# knows it by its ending and by the manifest at the head of the zip.
echo "$types" | grep -qx 'application/x-tessaly-cover' || { echo "the menu entry does not open cover files"; exit 1; }
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || { echo "the MIME package does not build"; exit 1; }
grep -qx 'application/x-tessaly-cover:\*\.tessaly' "$prefix/share/mime/globs" ||
  { echo "the MIME database has no *.tessaly glob"; exit 1; }
grep -q 'application/zip' <(grep '^application/x-tessaly-cover ' "$prefix/share/mime/subclasses") ||
  { echo "cover files are no kind of zip to the MIME database"; exit 1; }
grep -aq 'cover.json' "$prefix/share/mime/magic" || { echo "the MIME database has no magic for cover files"; exit 1; }
echo "installed tree validates"
