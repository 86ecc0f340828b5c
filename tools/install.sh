#!/usr/bin/env bash
# Installs whatever Tessvane needs to build, run and test that this Debian 12 machine lacks.
# Quick when everything is there: it asks dpkg first and calls apt-get only for what is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxkbcommon-dev libxcb1-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev
  zlib1g-dev
  # the window's face is cut from the CJK face below by fontTools when the program is built
  python3-fonttools
  # run: the Chinese texts need a CJK font (fontconfig finds it, the build cuts the window's
  # face from it, and the tests ask it); Qt's own texts (dialogs, message boxes) in the user's
  # language
  fonts-noto-cjk fontconfig qt6-translations-l10n
  # tests, sanitizers, fuzzing, benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format git
  libgif-dev libstb-dev
  # end-to-end tests and fixtures: a real X server, a driver, image tools
  xvfb xauth xdotool x11-utils imagemagick libjpeg-turbo-progs
  # the accessibility bus as a screen reader meets it, and a tool to read it
  dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0
  # named cursors (busy, refusing, copying) the end-to-end tests read back
  adwaita-icon-theme libxfixes3
  # the same under real window managers, and in a Wayland compositor through XWayland
  openbox metacity weston xwayland qt6-wayland
  # the tests that run the program in a Chinese locale
  locales
  # the Debian package and its checks
  dpkg-dev file lintian desktop-file-utils appstream
)

# The desktops most people run Wayland on, for the end-to-end scenarios that run the program
# under them, natively and through XWayland: GNOME's compositor (mutter, nested in the test's X
# server) and KDE's (kwin_wayland, with the Breeze frame it draws around windows). Both want a
# session bus of their own, which dbus-run-session (dbus-daemon, above) starts. With their
# recommendations left out they take some 200 MB, KDE's Qt 5 libraries included.
packages+=(
  mutter
  kwin-wayland kwin-style-breeze
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Chinese locale the tests run the program in, generated once; locale-gen builds every
# locale /etc/locale.gen names, so it is named there.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "Generating the zh_CN.UTF-8 locale"
  if grep -q '^# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen; then
    "${as_root[@]}" sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  else
    echo 'zh_CN.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen
fi
