#!/usr/bin/env bash
# The program's KDE routes on a real KWin (Plasma's compositor). The test starts a KWin of its own on a virtual
# output, drawn in software, with the services a Plasma session runs beside it (KWin's global shortcuts,
# KScreen's backend, PipeWire, the desktop portal with KDE's backend), all on a private bus and a runtime
# folder inside the work folder. The program runs there as a native Wayland client (where Qt's Wayland
# platform is, as on Plasma) and is driven over the accessibility bus:
# 1. F4, pressed through KWin's fake-input protocol as on a keyboard, reaches the program through KWin's global
#    shortcuts and hides the music player, then shows it again in front, as KWin's own window list tells; with
#    the main window in front, a second 打开 brings the player forward (KWin's activation tokens);
# 2. the resolution switcher reads kscreen-doctor once per opening, and a mode the output does not list leaves
#    the output as it was (KWin's virtual output lists only its own size);
# 3. the magnifier's view says why it shows no picture where KDE's portal cannot stream.
source "$QH_E2E_DIR/lib.sh"

XDP=/usr/libexec/xdg-desktop-portal
XDP_KDE=$(compgen -G "/usr/lib/*/libexec/xdg-desktop-portal-kde" | head -n 1 || true)
KSCREEN_LAUNCHER=$(compgen -G "/usr/lib/*/libexec/kf5/kscreen_backend_launcher" | head -n 1 || true)
ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
skip_unless_installed kwin_wayland kscreen-doctor gdbus dbus-daemon wayland-scanner cc pkg-config pipewire \
  wireplumber "$XDP" "${XDP_KDE:-xdg-desktop-portal-kde}" "${KSCREEN_LAUNCHER:-kscreen_backend_launcher}" \
  "$ATSPI_LAUNCHER"
if [ ! -f /usr/share/plasma-wayland-protocols/fake-input.xml ] || ! pkg-config --exists wayland-client; then
  echo "SKIP: KDE's Wayland protocols (plasma-wayland-protocols) or libwayland-dev are not installed"
  exit 0
fi
# The program (Qt 6) and KDE's own tools (Qt 5) both need Qt's Wayland platform.
for qt in qt6 qt5; do
  if ! compgen -G "/usr/lib/*/$qt/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "SKIP: the Wayland platform of $qt (qt6-wayland, qtwayland5) is not installed"
    exit 0
  fi
done

source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/desktop.sh"
source "$QH_E2E_DIR/kwin.sh"
source "$QH_E2E_DIR/player.sh"

on_failure show_log "$STUB_LOG" 1000 # every recorded call

# Every call of kscreen-doctor is recorded, then runs the real one; the test's own readings are not. KDE's
# settings programs are only recorded.
KSCREEN_DOCTOR=$(command -v kscreen-doctor)
wrap_program kscreen-doctor
make_stubs systemsettings systemsettings5 kcmshell5 kcmshell6
start_private_bus
start_virtual_kwin 1280 1024
desktop_service a11y "$ATSPI_LAUNCHER" --launch-immediately
desktop_service kscreen "$KSCREEN_LAUNCHER"
expect_bus_name org.kde.KScreen
start_pipewire
desktop_service portal-kde "$XDP_KDE"
expect_bus_name org.freedesktop.impl.portal.desktop.kde
desktop_service portal "$XDP" -v
expect_log portal "org.freedesktop.portal.Desktop acquired"
build_fake_input

# The output as KScreen reports it: "name width height" of each output that is lit, read by the test itself.
kscreen_outputs() {
  "$KSCREEN_DOCTOR" -j 2>/dev/null | /usr/bin/python3 -c '
import json, sys
for output in json.load(sys.stdin)["outputs"]:
    if output["enabled"]:
        mode = next(m for m in output["modes"] if m["id"] == output["currentModeId"])
        print(output["name"], mode["size"]["width"], mode["size"]["height"])'
}
initial=$(kscreen_outputs)
[ "$initial" = "Virtual-0 1280 1024" ] || { echo "unexpected outputs at start: '$initial'" >&2; exit 1; }

"$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
press() { /usr/bin/python3 "$QH_E2E_DIR/accessible.py" press-after "$@"; }

# 1. F4 through KWin's global shortcuts.
PLAYER_CAPTION="在线音乐播放器(按F4后台播放)"
press 在线音乐播放器 "打开 在线音乐播放器"
expect_kwin_window "$PLAYER_CAPTION" yes
# The program has registered F4 with KWin once KWin names its action for the key (the toolkit's code of F4)
# and the program listens to the component's presses.
f4_owner=
# Sets f4_owner.
f4_registered() {
  f4_owner=$(gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
    --method org.kde.KGlobalAccel.action 16777267 2>/dev/null || true)
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.Debug.Stats.GetAllMatchRules 2>/dev/null |
    grep -q "member='globalShortcutPressed',path='/component/qinghe_toolbox'" &&
    [[ $f4_owner == *"'qinghe-toolbox', 'music-player-toggle'"* ]]
}
wait_until 10 "" f4_registered || true
[[ $f4_owner == *"'qinghe-toolbox', 'music-player-toggle'"* ]] ||
  { echo "F4 does not belong to the program in KWin: '$f4_owner'" >&2; exit 1; }
"$FAKE_INPUT" key 62 # F4
expect_kwin_window "$PLAYER_CAPTION" no
alive "after F4 hid the player"
"$FAKE_INPUT" key 62
expect_kwin_window "$PLAYER_CAPTION" yes
[ "$(served /360desk.html)" -ge 1 ] || { echo "the player never asked for its page" >&2; exit 1; }
expect_kwin_active "$PLAYER_CAPTION" "after F4 showed the player"
echo "F4 pressed through KWin's fake input hid the player and showed it again (KWin's global shortcut)"
# KWin gives the focus to a window of another program only against an activation token: the main program
# hands the player one with 打开, which brings the running player forward.
kwin_activate_window 青禾工具箱
expect_kwin_active 青禾工具箱 "with the main window given the focus"
press 在线音乐播放器 "打开 在线音乐播放器"
expect_kwin_active "$PLAYER_CAPTION" "after a second 打开"
echo "with the main window in front, 打开 brought the running player forward (KWin's activation)"

# 2. The resolution switcher asks kscreen-doctor once per opening; a mode the output does not list changes
# nothing.
kscreen_reads() { grep -c '^kscreen-doctor -j$' "$STUB_LOG" || true; }
press 屏幕分辨率设置工具 "打开 屏幕分辨率设置工具"
expect_kwin_window 更改分辨率 yes
sleep 1 # anything the opening still asks
reads=$(kscreen_reads)
[ "$reads" -eq 1 ] || { echo "the switcher read kscreen-doctor $reads times on opening, not once" >&2; exit 1; }
/usr/bin/python3 "$QH_E2E_DIR/accessible.py" set-text 请选择一种分辨率 "800*600*16位真彩色"
press 请选择一种分辨率 立即更改
sleep 2
alive "after the switch to a mode the output does not list"
if grep '^kscreen-doctor output\.' "$STUB_LOG" >&2; then
  echo "the switcher asked kscreen-doctor for a mode the output does not list" >&2
  exit 1
fi
[ "$(kscreen_outputs)" = "$initial" ] ||
  { echo "the output changed to '$(kscreen_outputs)' for a mode it does not list" >&2; exit 1; }
press 请选择一种分辨率 关闭
expect_kwin_window 更改分辨率 no
[ "$(kscreen_outputs)" = "$initial" ] || { echo "the output is '$(kscreen_outputs)' after closing" >&2; exit 1; }
echo "the switcher read kscreen-doctor once on opening; 800x600, not listed, left the output as it was ($initial)"

# 3. The magnifier where KDE's portal cannot share the screen: it asks which screen to share with a dialog made of
# Plasma's own QML modules, which only a full Plasma workspace installs. Without them it cannot ask: told no
# parent window it answers as if the user had declined; told the magnifier's window as the parent (as the
# program does where KWin exports it), Plasma 5.27's portal crashes on the dialog it could not load. Either way
# the view must say why it shows nothing, and not show a black screen.
WAITING_LINE="正在等待桌面允许读取屏幕…"
DECLINED_LINE="未获准读取屏幕：关闭放大镜再打开，可重新选择允许"
FAILED_LINE="桌面未能提供屏幕画面：请关闭放大镜后重新打开"
press 屏幕放大镜 "打开 屏幕放大镜"
expect_kwin_window 青禾屏幕放大镜 yes
message=
# Whether the view says something other than that it waits; sets message.
view_answered() {
  message=$(/usr/bin/python3 "$QH_E2E_DIR/accessible.py" description 放大视图 0.5 2>/dev/null || true)
  [ -n "$message" ] && [ "$message" != "$WAITING_LINE" ]
}
wait_until --every 0.3 6 "" view_answered || true
if grep -q "Failed to load dialog" "$WORK/desktop-portal-kde.log"; then
  wanted=$DECLINED_LINE
elif grep -q "Cannot connect (nullptr)::accept()" "$WORK/desktop-portal-kde.log"; then
  wanted=$FAILED_LINE
else
  echo "KDE's portal did not fail to ask (the view says '$message'); this test knows no other outcome" >&2
  exit 1
fi
[ "$message" = "$wanted" ] || { echo "expected the view to say '$wanted', it says '$message'" >&2; exit 1; }
# The view below the zoom bar, as KWin shows it.
read -r left top width height <<<"$(kwin_window_area 青禾屏幕放大镜)"
black=$(/usr/bin/python3 "$QH_E2E_DIR/kwin_screenshot.py" $((left + 8)) $((top + 34)) $((width - 16)) $((height - 42)))
[ "$black" -lt 10 ] || { echo "the view is $black% black" >&2; exit 1; }
alive "with the magnifier open"
echo "KDE's portal cannot ask which screen to share here; the view says '$message' ($black% black)"
