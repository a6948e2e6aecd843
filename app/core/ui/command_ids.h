#pragma once
// Command and window ids of the main program. The framework's own commands
// (New, Open, Save, Print, About, Help ...) use wxWidgets' standard ids.
namespace zk_ids {

// The program's command numbers (32771 ...) lie above what wxWidgets allows
// for menu and tool ids (below 0x7FFF): commands are given ids 20000 lower.
constexpr int ToWx(int command) { return command - 20000; }

// Resources
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_LOCATIONBAR = 173;

// Main toolbar view buttons (the document views handle them)
constexpr int ID_DATA = ToWx(32771);
constexpr int ID_MODIFY_MESH = ToWx(32800);
constexpr int ID_RUN_CORVEX = ToWx(32876);
constexpr int ID_RUN_RENDAL = ToWx(32877);
constexpr int ID_AASHTO_DESIGN = ToWx(32878);
constexpr int ID_PERFORM_DESIGN = ToWx(32839);
constexpr int ID_RUN_CHEVRON = ToWx(32811);
constexpr int ID_PREVIOUS = ToWx(32806);
constexpr int ID_NEXT = ToWx(32805);

// Application and main-frame commands
constexpr int ID_PREFERENCE = ToWx(32838);
constexpr int ID_CREDITS = ToWx(32899);
constexpr int ID_VIEW_TOOLBAR = 19392;   // 59392
constexpr int ID_VIEW_STATUS_BAR = 19393;  // 59393
constexpr int ID_CONTEXT_HELP = 19669;  // 57669, Shift+F1

// Location bar
constexpr int ID_ZOOM = ToWx(32852);
constexpr int ID_INDIVIDUAL_BASINS = ToWx(32856);
constexpr int ID_REPRESENTATIVE_BASIN = ToWx(32855);
constexpr int ID_AVERAGE_BASIN = ToWx(32857);
constexpr int ID_DELETE_READINGS = ToWx(32854);
constexpr int ID_DISCARD_DELETIONS = ToWx(32859);
constexpr int IDC_START_LOCATION = 1000;
constexpr int IDC_START_LABEL = 1001;
constexpr int IDC_END_LOCATION = 1002;
constexpr int IDC_END_LABEL = 1003;

// Preference dialog
constexpr int IDD_PREFERENCE = 155;
constexpr int IDC_BROWSER = 1236;
constexpr int IDC_BROWSE = 1235;
constexpr int IDC_DEFAULT = 3;

// Splash
constexpr int IDC_SPLASH_ICON = 1008;

}  // namespace zk_ids
