#!/usr/bin/env bash
# scripts/install-deps as a plain user on a machine without sudo, with a package missing: one
# line that says what to do, a non-zero exit, and no attempt to install.
set -euo pipefail
quelle=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# Only what the script needs, so that no sudo is found; id and dpkg-query answer for a user
# whose machine lacks every package, apt-get notes that it was called.
for werkzeug in bash env grep dirname; do
    ln -s "$(command -v "$werkzeug")" "$bin/$werkzeug"
done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\necho "unknown ok not-installed"\n' >"$bin/dpkg-query"
printf '#!/bin/sh\ntouch "%s/apt-get-gerufen"\n' "$bin" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

status=0
PATH=$bin "$quelle/scripts/install-deps" 2>"$bin/fehler" >/dev/null || status=$?
zeilen=$(wc -l <"$bin/fehler")
if [ "$status" -eq 0 ] || [ "$zeilen" -ne 1 ] || ! grep -q 'run this as root' "$bin/fehler" ||
    ! grep -q 'install sudo' "$bin/fehler" || [ -e "$bin/apt-get-gerufen" ]; then
    echo "exit $status, $zeilen lines:" >&2
    cat "$bin/fehler" >&2
    exit 1
fi
