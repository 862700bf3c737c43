#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Runs apt-get as root, or through sudo.
set -e
PACKAGES="build-essential cmake pkg-config clang-format clang libclang-rt-14-dev
qt6-base-dev qt6-base-dev-tools libgl-dev libcanberra-dev libbenchmark-dev
fonts-liberation poppler-utils desktop-file-utils appstream dpkg-dev lintian python3
xdg-utils qpdf libqpdf-dev libxml2-utils default-jre-headless libsaxonhe-java"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
