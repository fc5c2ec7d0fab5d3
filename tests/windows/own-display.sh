# Sourced: startOwnDisplay FOLDER starts an X server of the tests' own (Xvfb, a free display number, no TCP),
# sets xvfb to its process and DISPLAY_OF_OWN to its name (":N"). FOLDER receives the number.
startOwnDisplay() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  DISPLAY_OF_OWN=:$(cat "$1/display")
}
