#!/usr/bin/env bash
# Under a dark desktop colour scheme (KDE's Breeze Dark, which Qt reads from kdeglobals in a KDE session) the
# tool windows look exactly as they do without one: dark text on their light designed backgrounds.
source "$QH_E2E_DIR/lib.sh"

# A colour group of kdeglobals: its name, background and text colours.
colour_group() { printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=%s\n' "$@"; }
mkdir -p "$WORK/config"
{
  colour_group Button 49,54,59 239,240,241
  colour_group Selection 61,174,233 239,240,241
  colour_group Tooltip 49,54,59 239,240,241
  colour_group View 35,38,41 239,240,241
  echo BackgroundAlternate=49,54,59
  colour_group Window 49,54,59 239,240,241
} >"$WORK/config/kdeglobals"

# Opens 金额 (first row of 功能大全), takes its picture, and ends the program.
amount_picture() {
  local picture=$1 amount
  start_app >/dev/null
  open_feature 0
  amount=$(wait_for_window "金额小写换大写")
  xdotool mousemove 0 0
  sleep 0.5
  import -window "$amount" "$picture"
  screenshot "$(basename "$picture" .png)-screen"
  stop_app
}

# Pixels of dark text in the label "输入金额（数字）：" (360, 300 twips; 320 x 20 px).
dark_label_pixels() {
  convert "$1" -crop 320x20+24+20 -colorspace Gray -threshold 39% -format '%[fx:round(w*h*(1-mean))]' info:
}

export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$WORK/config
amount_picture "$SHOTS/amount-dark-scheme.png"
export XDG_CURRENT_DESKTOP=
unset KDE_SESSION_VERSION XDG_CONFIG_HOME
amount_picture "$SHOTS/amount-no-scheme.png"

dark=$(dark_label_pixels "$SHOTS/amount-dark-scheme.png")
[ "$dark" -ge 30 ] || { echo "under the dark scheme the label has $dark dark pixels" >&2; exit 1; }
# Only the blinking cursor in the amount's box may differ.
differing=$(compare -metric AE -fuzz 3% "$SHOTS/amount-dark-scheme.png" "$SHOTS/amount-no-scheme.png" null: 2>&1 || true)
[ "${differing%% *}" -le 60 ] 2>/dev/null || {
  echo "金额 under the dark scheme differs from its usual look in $differing pixels" >&2
  exit 1
}
echo "金额 under a dark scheme: $dark dark label pixels, $differing pixels differ from its usual look"
