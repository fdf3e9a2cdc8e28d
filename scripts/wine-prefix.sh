# Sourced by the scripts that run Windows programs under wine: a wine prefix
# of the project's own in $WINEPREFIX, so that nothing of the user's ~/.wine
# is used or changed, set up for the window and served by one persistent
# wine server until the calling script ends.
#
# No debugger: without it a crashing program exits 0 now and then. Wine reads
# Unix file names and arguments in the locale's character set: UTF-8, so that
# names outside any ANSI code page arrive intact.
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winedbg.exe=d
export LC_ALL=C.UTF-8

lintaro_wine_prefix() {
  mkdir -p "$WINEPREFIX"
  # wineboot starts a server of its own, which lingers a few seconds; the
  # one persistent server comes after it has gone. Without it every program
  # pays for starting a server, and its helper processes keep CTest's pipes
  # open for seconds after a test has ended.
  wineboot -i
  wineserver -w
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true' EXIT
  # The window's fonts are Japanese Windows fonts: IPA's fonts stand in for
  # them, made to the same metrics. Without a replacement wine falls back to
  # a face without Latin glyphs. Managed=N: wine draws the frames itself, so
  # no window manager is needed and no dialog waits for one when it closes.
  # The symbols of its caption buttons come from the Marlett of fonts-wine,
  # which wine looks for in the prefix.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  local reg
  reg=$(mktemp)
  {
    printf '\xff\xfe'
    sed 's/$/\r/' <<'REG' | iconv -f UTF-8 -t UTF-16LE
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
  } >"$reg"
  wine regedit /S "$(winepath -w "$reg" 2>/dev/null)"
  rm -f "$reg"
}
