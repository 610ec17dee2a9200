#!/bin/sh
# Installs the Unicode Character Database files (UnicodeData.txt, PropList.txt) that
# tools/gen_unicode_tables.py reads, from the distribution's unicode-data package.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
$SUDO apt-get update
$SUDO apt-get install -y unicode-data
ls /usr/share/unicode/UnicodeData.txt /usr/share/unicode/PropList.txt
