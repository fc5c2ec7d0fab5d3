#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Safe to run again.
# With --bench, also the reference programs that the benchmarks measure against; with --windows, what the
# Windows program needs to be cross-built here and run under wine.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-webengine-dev qt6-webengine-dev-tools
  libqt6opengl6-dev libgl-dev
  # install and package: the icon's pictures, the Debian package and its checks
  librsvg2-bin file dpkg-dev desktop-file-utils appstream lintian
  # platform backends
  libx11-dev libxrandr-dev libxfixes-dev libxext-dev libxi-dev libudev-dev libpci-dev pciutils
  libpipewire-0.3-dev # the screen of a Wayland desktop, streamed through its portal
  nlohmann-json3-dev # what KDE's display tool prints
  libwayland-dev wayland-protocols qt6-base-private-dev # a window handed to the portal's dialog on Wayland
  # benchmarks: the pointer moved as a pointing device moves it (XTest)
  libxtst-dev
  # fonts: UI, KaiTi-style, Song-style
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
  # runtime helpers
  xdg-utils eject iproute2 procps
  # tests: virtual X servers, driving and screenshots
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick xserver-xorg-core xserver-xorg-video-dummy
  openbox # a real window manager for the tests of what it is told
  sway wlr-randr xwayland # a headless wlroots compositor whose display mode the tests switch
  weston # a second headless compositor, with XWayland
  gnome-shell gjs # a headless GNOME Shell with its real notification service (gjs runs that service)
  xdg-desktop-portal xdg-desktop-portal-wlr pipewire wireplumber # the screen-cast portal on a test compositor
  qt6-wayland swaybg grim # the program as a Wayland client, a known picture on the compositor, its screenshot
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-pipewire # a known picture streamed through PipeWire
  # GNOME's compositor nested in the test's X server, drawn in software; its DisplayConfig read with gdbus; a
  # GTK window of known pixels on it
  mutter xdg-desktop-portal-gnome libgl1-mesa-dri libglib2.0-bin gir1.2-gtk-3.0
  # KDE Plasma's compositor with its global shortcuts and display tool, KDE's portal, Qt 5's Wayland platform
  # (KDE's tools run on it), and KWin's fake-input protocol for a key pressed through KWin
  kwin-wayland libkf5globalaccel-bin kscreen xdg-desktop-portal-kde qtwayland5
  plasma-wayland-protocols libwayland-bin
  python3
  # tests: a private session bus, and the program's widgets read through the accessibility bus
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
)
for option in "$@"; do
  case $option in
  --bench) packages+=(xzoom) ;; # the magnifier's reference
  --windows)
    packages+=(
      g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools # the compilers, windres
      wine wine64 # runs the program and its tests
      xclip # the end-to-end tests read what the program copies
      xz-utils curl # the Qt prefix: an archive, or Qt's sources
      nsis # the installer
      locales # the installer's test runs wine as on a Chinese system (zh_CN.UTF-8, code page 936)
    ) ;;
  *)
    echo "usage: $0 [--bench] [--windows]" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
