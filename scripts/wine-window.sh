# Sourced by the scripts that drive a wine window through the X server with
# xdotool: waiting that survives windows coming and going, and focus that
# does not depend on a window manager.

# Retries a command until it prints something; xdotool's own waiting dies
# when a window goes while it looks.
retry() {
  local output
  for _ in $(seq 100); do
    output=$("$@" 2>/dev/null || true)
    if [ -n "$output" ]; then
      printf '%s\n' "$output"
      return 0
    fi
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  return 1
}

# Without a window manager keys go to the window under the pointer unless
# the window is given the focus; a window just mapped may refuse it for a
# moment.
focus() {
  for _ in $(seq 50); do
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "could not focus window $1" >&2
  return 1
}

# The visible window of process $1 whose title matches $2.
window_of() {
  retry xdotool search --all --onlyvisible --pid "$1" --name "$2" | head -n 1
}

# Wine draws the frame itself: the client area sits inside the X window by
# the border on each side and the caption above. Sets border and caption
# for window $1 whose client area is $2 x $3.
measure_frame() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  border=$(((WIDTH - $2) / 2))
  caption=$((HEIGHT - $3 - border))
}

# A click at client coordinates $2, $3 of window $1.
click_client() {
  xdotool mousemove --window "$1" $((border + $2)) $((caption + $3)) click 1
}

# Chooses the file $2 (a Windows path) in the open dialog of process $1, as
# a person would: the name box has the focus when the dialog opens.
choose_in_dialog() {
  local dialog
  dialog=$(window_of "$1" '^Open$')
  focus "$dialog"
  xdotool type --delay 10 "$2"
  xdotool key Return
  while xdotool search --all --pid "$1" --name '^Open$' >/dev/null 2>&1; do sleep 0.1; done
}
