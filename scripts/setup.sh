#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Runs apt-get as root, or through sudo. With --screenshot, also what
# scripts/screenshot.sh needs to drive the window and capture it.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  clang libclang-rt-14-dev
  time
  # the awk peer bench/compare.sh times by name
  mawk
  # xmllint checks the pictures lintaro-convert --svg draws
  libxml2-utils
  librsvg2-bin  # rsvg-convert renders those pictures for the far-from-the-origin test
  # cs2cs, the projection library's own tool, checks the transverse Mercator
  proj-bin
  # The Windows leg. The -posix thread model has the std::mutex GoogleTest
  # needs; GoogleTest is built for the target from Debian's sources.
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # the Win32 window under wine: the fonts of wine's own frames, the
  # Japanese fonts its font replacements name, the end-to-end run's keyboard,
  # mouse and clipboard, and the Windows package
  fonts-wine xdotool xclip zip
  # the window, and its tests against a real X server
  qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic xvfb xauth
  # Qt's own texts (the open dialog, its messages) in the system's language
  qt6-translations-l10n
)
if [ "${1:-}" = "--screenshot" ]; then
  packages+=(imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
