#include "launchers/SystemTools.h"

namespace {

using D = StandIn::Desktop;

StandIn on(D desktop, std::vector<std::string> argv) {
    return {desktop, std::move(argv), false};
}
StandIn any(std::vector<std::string> argv) {
    return {D::Any, std::move(argv), false};
}
// Same as any() except that the third field is true; the rows use it for command-line programs
// such as top, lspci, timedatectl or localectl.
StandIn terminal(std::vector<std::string> argv) {
    return {D::Any, std::move(argv), true};
}

// The GNOME settings page P, the Plasma settings module K, the XFCE tool X, then generic fallbacks.
std::vector<StandIn> settings(const char* gnomePanel, const char* kdeModule, const char* xfceTool,
                              std::vector<StandIn> fallbacks = {}) {
    // Example: settings("datetime", "kcm_clock", "time-admin", {terminal({"timedatectl"})}) gives
    // four entries in this order: GNOME gnome-control-center datetime, KDE systemsettings
    // kcm_clock, XFCE time-admin, then timedatectl in a terminal for any desktop.
    std::vector<StandIn> list;
    // An empty page adds no argument, so settings("", "", ...) opens the settings program at its
    // start page; page is dereferenced, so it must not be null, which the checks below ensure.
    auto withPage = [](const char* program, const char* page) {
        std::vector<std::string> argv = {program};
        if (*page)
            argv.push_back(page);
        return argv;
    };
    // A null name leaves that desktop out entirely, as with the XFCE tool of 区域和语言, while an empty
    // name still adds the bare settings program.
    if (gnomePanel)
        list.push_back(on(D::Gnome, withPage("gnome-control-center", gnomePanel)));
    if (kdeModule)
        list.push_back(on(D::Kde, withPage("systemsettings", kdeModule)));
    if (xfceTool)
        list.push_back(on(D::Xfce, {xfceTool}));
    // Fallbacks always go last, after every desktop entry built above.
    list.insert(list.end(), fallbacks.begin(), fallbacks.end());
    return list;
}

// The same target is handed to each desktop's file manager, then to xdg-open for any desktop;
// where is passed on as plain text, for example {home} or {mount:0}.
std::vector<StandIn> fileManager(std::string where) {
    return {on(D::Gnome, {"nautilus", where}), on(D::Kde, {"dolphin", where}), on(D::Xfce, {"thunar", where}),
            any({"xdg-open", where})};
}

// Drive index n becomes the target {mount:n}: drive(2) gives nautilus, dolphin, thunar and
// xdg-open, each with the argument {mount:2}.
std::vector<StandIn> drive(int index) {
    return fileManager("{mount:" + std::to_string(index) + "}");
}

// Each desktop's own terminal first, then x-terminal-emulator and xterm for any desktop; none of
// them gets an argument.
std::vector<StandIn> terminalProgram() {
    return {on(D::Gnome, {"gnome-terminal"}), on(D::Kde, {"konsole"}), on(D::Xfce, {"xfce4-terminal"}),
            any({"x-terminal-emulator"}), any({"xterm"})};
}

// Each row carries one of these three headings as its group.
const QString systemGroup = QStringLiteral("打开-系统程序");
const QString panelGroup = QStringLiteral("打开-控制面板");
const QString otherGroup = QStringLiteral("打开-其它");

using K = SystemToolRow::Kind;
// Short names for the window-style column, so each row stays on few lines.
constexpr WindowStyle Min = WindowStyle::Minimized;
constexpr WindowStyle Nor = WindowStyle::Normal;
constexpr WindowStyle Max = WindowStyle::Maximized;

std::vector<SystemToolRow> buildTable() {
    // Prefix of most control panel rows; control("") is the prefix alone, and
    // control("timedate.cpl") gives rundll32.exe shell32.dll,Control_RunDLL timedate.cpl with
    // exactly one space added.
    const char* cp = "rundll32.exe shell32.dll,Control_RunDLL";
    auto control = [cp](const std::string& args) {
        return std::string(cp) + (args.empty() ? "" : " " + args);
    };
    return {
        {"Command1", systemGroup, "打开C盘", K::Command, Min, {"EXPLORER.EXE C:\\", drive(0)}, {}},
        {"Command2", systemGroup, "打开D盘", K::Command, Min, {"EXPLORER.EXE D:\\", drive(1)}, {}},
        {"Command3", systemGroup, "打开E盘", K::Command, Min, {"EXPLORER.EXE E:\\", drive(2)}, {}},
        {"Command4", systemGroup, "打开F盘", K::Command, Min, {"EXPLORER.EXE F:\\", drive(3)}, {}},
        {"Command5",
         systemGroup,
         "计算器",
         K::Command,
         Max,
         {"calc.exe",
          {on(D::Gnome, {"gnome-calculator"}), on(D::Kde, {"kcalc"}), on(D::Xfce, {"galculator"}),
           any({"gnome-calculator"}), any({"kcalc"}), any({"galculator"}), any({"xcalc"})}},
         {}},
        {"Command6",
         systemGroup,
         "记事本",
         K::Command,
         Nor,
         {"NotePad ",
          {on(D::Gnome, {"gnome-text-editor"}), on(D::Kde, {"kwrite"}), on(D::Xfce, {"mousepad"}),
           any({"gnome-text-editor"}), any({"gedit"}), any({"kwrite"}), any({"mousepad"}),
           terminal({"editor"})}},
         {}},
        {"Command34",
         systemGroup,
         "打开IE",
         K::Command,
         Min,
         {"C:\\Program Files\\Internet Explorer\\iexplore.exe",
          {any({"x-www-browser"}), any({"firefox"}), any({"chromium"}), any({"xdg-open", "about:blank"})}},
         {}},

        {"Command7",
         panelGroup,
         "控制面板",
         K::Command,
         Min,
         {control(""), settings("", "", "xfce4-settings-manager",
                                {any({"gnome-control-center"}), any({"systemsettings"}),
                                 any({"xfce4-settings-manager"})})},
         {}},
        {"Command8",
         panelGroup,
         "日期时间",
         K::Command,
         Min,
         {control("timedate.cpl"),
          settings("datetime", "kcm_clock", "time-admin", {terminal({"timedatectl"})})},
         {}},
        {"Command21",
         panelGroup,
         "声音",
         K::Command,
         Min,
         {control("mmsys.cpl"), settings("sound", "kcm_pulseaudio", "pavucontrol", {any({"pavucontrol"})})},
         {}},
        {"Command25",
         panelGroup,
         "电源选项",
         K::Command,
         Min,
         {control("powercfg.cpl"),
          settings("power", "kcm_powerdevilprofilesconfig", "xfce4-power-manager-settings",
                   {any({"xfce4-power-manager-settings"})})},
         {}},
        {"Command51",
         panelGroup,
         "桌面图标设置",
         K::Command,
         Min,
         {control("desk.cpl,,0"),
          {on(D::Gnome, {"gnome-extensions-app"}), on(D::Xfce, {"xfdesktop-settings"}),
           any({"xfdesktop-settings"})}},
         {}},
        {"Command26",
         panelGroup,
         "显示外观",
         K::Command,
         Min,
         {control("desk.cpl,,2"), settings("background", "kcm_lookandfeel", "xfce4-appearance-settings",
                                           {any({"xfce4-appearance-settings"}), any({"lxappearance"})})},
         {}},
        {"Command9",
         panelGroup,
         "显示器设置",
         K::Command,
         Min,
         {control("desk.cpl,,3"),
          settings("display", "kcm_kscreen", "xfce4-display-settings", {any({"arandr"})})},
         {},
         SystemToolRow::Purpose::DisplaySettings},
        {"Command24",
         panelGroup,
         "屏幕保护",
         K::Command,
         Min,
         {control("desk.cpl,,1"),
          settings("screen", "kcm_screenlocker", "xscreensaver-settings", {any({"xscreensaver-settings"})})},
         {}},
        {"Command23",
         panelGroup,
         "用户账户",
         K::Command,
         Min,
         {"control userpasswords2",
          settings("user-accounts", "kcm_users", "users-admin", {any({"users-admin"})})},
         {}},
        {"Command46",
         panelGroup,
         "键盘",
         K::Command,
         Min,
         {control("main.cpl @1,,1"), settings("keyboard", "kcm_keyboard", "xfce4-keyboard-settings")},
         {}},
        {"Command47",
         panelGroup,
         "鼠标",
         K::Command,
         Min,
         {control("main.cpl @0"), settings("mouse", "kcm_mouse", "xfce4-mouse-settings")},
         {}},
        {"Command28",
         panelGroup,
         "设备管理器",
         K::Command,
         Min,
         {"mmc.exe C:\\WINDOWS\\system32\\devmgmt.msc",
          {on(D::Gnome, {"hardinfo"}), on(D::Kde, {"kinfocenter"}), on(D::Xfce, {"hardinfo"}),
           any({"hardinfo"}), any({"lshw-gtk"}), terminal({"lspci"})}},
         {}},
        {"Command42",
         panelGroup,
         "字体",
         K::Command,
         Min,
         {"rundll32.exe shell32.dll,SHHelpShortcuts_RunDLL FontsFolder",
          {on(D::Gnome, {"gnome-font-viewer"}), on(D::Kde, {"systemsettings", "kcm_fontinst"}),
           any({"gnome-font-viewer"}), any({"xdg-open", "/usr/share/fonts"})}},
         {}},
        {"Command43",
         panelGroup,
         "游戏控制器",
         K::Command,
         Min,
         {control("joy.cpl,,0"), {on(D::Kde, {"systemsettings", "kcm_joystick"}), any({"jstest-gtk"})}},
         {}},
        {"Command44",
         panelGroup,
         "添加新打印机",
         K::Command,
         Min,
         {"rundll32.exe shell32.dll,SHHelpShortcuts_RunDLL AddPrinter",
          {on(D::Gnome, {"gnome-control-center", "printers"}),
           on(D::Kde, {"kde-add-printer", "--add-printer"}), any({"system-config-printer"}),
           any({"xdg-open", "http://localhost:631/admin"})}},
         {}},
        {"Command45",
         panelGroup,
         "系统属性",
         K::Command,
         Min,
         {control("sysdm.cpl @1"), settings("info-overview", "kcm_about-distro", "xfce4-about",
                                            {any({"hardinfo"}), terminal({"hostnamectl"})})},
         {}},
        {"Command27",
         panelGroup,
         "设置程序访问和计算机默认值",
         K::Command,
         Min,
         {control("appwiz.cpl,,3"), settings("default-apps", "kcm_componentchooser", "xfce4-mime-settings",
                                             {any({"xfce4-mime-settings"})})},
         {}},
        {"Command36",
         panelGroup,
         "区域和语言",
         K::Command,
         Min,
         {control("intl.cpl,,0"),
          settings("region", "kcm_regionandlang", nullptr, {terminal({"localectl"})})},
         {}},
        {"Command50",
         panelGroup,
         "打印机",
         K::Command,
         Min,
         {"rundll32.exe shell32.dll,SHHelpShortcuts_RunDLL PrintersFolder",
          settings("printers", "kcm_printer_manager", "system-config-printer",
                   {any({"system-config-printer"}), any({"xdg-open", "http://localhost:631"})})},
         {}},
        {"Command22",
         panelGroup,
         "添加/删除程序",
         K::Command,
         Min,
         {control("appwiz.cpl"),
          {on(D::Gnome, {"gnome-software"}), on(D::Kde, {"plasma-discover"}), on(D::Xfce, {"synaptic"}),
           any({"gnome-software"}), any({"plasma-discover"}), any({"synaptic"})}},
         {}},

        {"Command32", otherGroup, "打开光驱", K::CdTray, Min, {}, {}},
        {"Command30",
         otherGroup,
         "资源管理器",
         K::Command,
         Min,
         {"c:\\windows\\explorer.exe ", fileManager("{home}")},
         {}},
        {"Command31",
         otherGroup,
         "任务管理器",
         K::Command,
         Nor,
         {"c:\\windows\\system32\\taskmgr.exe",
          {on(D::Gnome, {"gnome-system-monitor"}), on(D::Kde, {"plasma-systemmonitor"}),
           on(D::Xfce, {"xfce4-taskmanager"}), any({"gnome-system-monitor"}), any({"xfce4-taskmanager"}),
           terminal({"top"})}},
         {}},
        {"Command29", otherGroup, "系统信息", K::SystemInformation, Nor, {}, {}},
        {"Command35",
         otherGroup,
         "IE设置",
         K::Command,
         Min,
         {control("inetcpl.cpl"), settings("network", "kcm_proxy", nullptr, {any({"nm-connection-editor"})})},
         {}},
        {"Command39",
         otherGroup,
         "组策略",
         K::Command,
         Min,
         {"mmc.exe C:\\WINDOWS\\system32\\gpedit.msc",
          {on(D::Gnome, {"dconf-editor"}), on(D::Xfce, {"xfce4-settings-editor"}), any({"dconf-editor"}),
           any({"xfce4-settings-editor"})}},
         {}},
        {"Command40",
         otherGroup,
         "命令提示符",
         K::Command,
         Min,
         {"C:\\WINDOWS\\system32\\cmd.exe", terminalProgram()},
         {}},
        {"Command41",
         otherGroup,
         "系统服务",
         K::Command,
         Min,
         {"mmc.exe C:\\WINDOWS\\system32\\services.msc",
          {on(D::Kde, {"kcmshell5", "kcm_systemd"}),
           terminal({"systemctl", "list-units", "--type=service"})}},
         {}},
        {"Command38",
         otherGroup,
         "ping网关",
         K::Command,
         Min,
         {"cmd /c ping 192.168.0.254 -t", {terminal({"ping", "{gateway}"})}},
         {}},
        {"Command33",
         otherGroup,
         "系统配置",
         K::Command,
         Min,
         {"Msconfig.exe",
          {on(D::Gnome, {"gnome-tweaks"}), on(D::Kde, {"systemsettings", "kcm_autostart"}),
           on(D::Xfce, {"xfce4-session-settings"}), any({"gnome-tweaks"}), any({"xfce4-session-settings"})}},
         QStringLiteral("常规 引导 服务 启动 工具等")},
        {"Command37",
         otherGroup,
         "本地连接",
         K::Command,
         Min,
         {control("ncpa.cpl"), settings("network", "kcm_networkmanagement", "nm-connection-editor",
                                        {any({"nm-connection-editor"})})},
         {}},
    };
}

} // namespace

// A function-local static is built on the first call, only once even when several threads call at
// the same time, and lives until the program ends, so references and pointers into it never dangle
// while the program runs.
const std::vector<SystemToolRow>& systemTools() {
    static const std::vector<SystemToolRow> table = buildTable();
    return table;
}

namespace {
// Linear scan in page order: returns the address of the first row that matches accepts, or nullptr
// when none does.
template <class Match> const SystemToolRow* firstRow(Match matches) {
    for (const SystemToolRow& row : systemTools())
        if (matches(row))
            return &row;
    return nullptr;
}
} // namespace

// The whole name is compared case-sensitively; an empty or unknown name gives nullptr.
const SystemToolRow* findSystemTool(const QString& objectName) {
    return firstRow([&](const SystemToolRow& row) { return objectName == QLatin1String(row.objectName); });
}

// Asking for Purpose::PageOnly returns the page's first row (Command1), because that row keeps the
// default.
const SystemToolRow* findSystemTool(SystemToolRow::Purpose purpose) {
    return firstRow([&](const SystemToolRow& row) { return row.purpose == purpose; });
}
