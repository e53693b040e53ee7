#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvane need.
# Idempotent: installs only what is missing. Run as root (or through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config git
  clang-format
  clang libclang-rt-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-date-time-dev libboost-thread-dev
  qt6-base-dev libgl-dev
  libxerces-c-dev libxml2-utils
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev
  libssl-dev zlib1g-dev libsecret-1-dev
  xvfb xauth xclip poppler-utils
  mupdf-tools python3-pdfminer ghostscript qpdf
  xdotool openbox x11-utils imagemagick
  desktop-file-utils shared-mime-info
  fonts-courier-prime python3-fonttools
  locales
)

# One query for all of them: a query per package took seconds, and CI runs
# this twice.
declare -A installed=()
while read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests prove that file-format numbers ignore a decimal-comma locale and
# that accented text keeps its case under a Latin-1 locale.
need_locale_gen=0
for entry in "en_US.UTF-8 UTF-8" "de_DE.UTF-8 UTF-8" "de_DE ISO-8859-1"; do
  if ! grep -qx "$entry" /etc/locale.gen 2>/dev/null; then
    if grep -qx "# *$entry" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
    else
      echo "$entry" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    need_locale_gen=1
  fi
done
for name in en_US.utf8 de_DE.utf8 de_DE.iso88591; do
  locale -a 2>/dev/null | grep -qx "$name" || need_locale_gen=1
done
if [ "$need_locale_gen" = 1 ]; then $SUDO locale-gen; fi
