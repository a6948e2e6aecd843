#pragma once
// Command and window ids of the main program. The framework's own commands
// (New, Open, Save, Print, About, Help ...) use wxWidgets' standard ids.
namespace zk::ids {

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

// Commands of the four kinds' menus. A kind shows the ones its view's
// command table wires (each kind's table lives in its own view folder).
constexpr int ID_UNITS_ENGLISH = ToWx(32777);
constexpr int ID_UNITS_SI = ToWx(32778);
// Analysis > Advanced
constexpr int ID_CONVERGENCE_CONTROL = ToWx(32861);
constexpr int ID_SEED_MODULI = ToWx(32862);
constexpr int ID_DEBUG_MODE = ToWx(32881);
constexpr int ID_BOUNDARIES = ToWx(32894);
constexpr int ID_SEASONAL_MODULUS = ToWx(32841);
constexpr int ID_COMPUTE_ESAL = ToWx(32842);
// The AASHTO Design dialog's own command buttons
constexpr int ID_AASHTO_APPEND_OUTPUT = ToWx(32844);
constexpr int ID_AASHTO_PREFERENCES = ToWx(32845);
// Backcalculation: deflection data, its import and the import log
constexpr int ID_DEFLECTION_DATA = ToWx(32846);
constexpr int ID_IMPORT_DEFLECTION = ToWx(32847);
constexpr int ID_ERROR_LOG = ToWx(32849);
// File > Import of another kind's layer data
constexpr int ID_IMPORT_AASHTO = ToWx(32890);
constexpr int ID_IMPORT_BACKCALC = ToWx(32892);
constexpr int ID_IMPORT_ANALYSIS = ToWx(32893);
constexpr int ID_IMPORT_DESIGN = ToWx(32897);
// View > Results: the report ("Output") of a run, and the summaries
constexpr int ID_VIEW_RESULTS = ToWx(32888);
constexpr int ID_VIEW_SUMMARY = ToWx(32780);
constexpr int ID_CORVEX_OUTPUT = ToWx(32832);
constexpr int ID_CORVEX_SUMMARY = ToWx(32902);
constexpr int ID_CHEVRON_OUTPUT = ToWx(32833);
constexpr int ID_CHEVRON_SUMMARY = ToWx(32901);
// Backcalculation result plots
constexpr int ID_MODULI_ALL_LAYERS = ToWx(32886);
constexpr int ID_MODULI_SINGLE_LAYER = ToWx(32884);
constexpr int ID_CDF_AC_MODULUS = ToWx(32882);
constexpr int ID_CDF_PEAK_DEFLECTION = ToWx(32883);
// Analysis plots: the mesh, the finite-element sections (kinds 2 to 17 in
// id order: vertical sections "_V_", then horizontal "_H_") and the
// layered-elastic sections (vertical, then horizontal)
constexpr int ID_PLOT_MESH = ToWx(32775);
constexpr int ID_CORVEX_V_VERTICAL_STRESS = ToWx(32783);
constexpr int ID_CORVEX_V_RADIAL_STRESS = ToWx(32784);
constexpr int ID_CORVEX_V_RADIAL_STRAIN = ToWx(32785);
constexpr int ID_CORVEX_V_VERTICAL_STRAIN = ToWx(32786);
constexpr int ID_CORVEX_V_VERTICAL_DISPLACEMENT = ToWx(32787);
constexpr int ID_CORVEX_V_RADIAL_DISPLACEMENT = ToWx(32788);
constexpr int ID_CORVEX_V_SHEAR_STRESS = ToWx(32789);
constexpr int ID_CORVEX_V_TANGENTIAL_STRESS = ToWx(32790);
constexpr int ID_CORVEX_H_VERTICAL_STRESS = ToWx(32791);
constexpr int ID_CORVEX_H_VERTICAL_DISPLACEMENT = ToWx(32792);
constexpr int ID_CORVEX_H_RADIAL_STRESS = ToWx(32793);
constexpr int ID_CORVEX_H_RADIAL_STRAIN = ToWx(32794);
constexpr int ID_CORVEX_H_VERTICAL_STRAIN = ToWx(32795);
constexpr int ID_CORVEX_H_RADIAL_DISPLACEMENT = ToWx(32796);
constexpr int ID_CORVEX_H_SHEAR_STRESS = ToWx(32797);
constexpr int ID_CORVEX_H_TANGENTIAL_STRESS = ToWx(32798);
constexpr int ID_CHEVRON_V_VERTICAL_STRESS = ToWx(32814);
constexpr int ID_CHEVRON_V_TANGENTIAL_STRESS = ToWx(32815);
constexpr int ID_CHEVRON_V_RADIAL_STRESS = ToWx(32816);
constexpr int ID_CHEVRON_V_SHEAR_STRESS = ToWx(32817);
constexpr int ID_CHEVRON_V_BULK_STRESS = ToWx(32818);
constexpr int ID_CHEVRON_V_VERTICAL_DISPLACEMENT = ToWx(32819);
constexpr int ID_CHEVRON_V_RADIAL_STRAIN = ToWx(32820);
constexpr int ID_CHEVRON_V_TANGENTIAL_STRAIN = ToWx(32821);
constexpr int ID_CHEVRON_V_VERTICAL_STRAIN = ToWx(32822);
constexpr int ID_CHEVRON_H_VERTICAL_STRESS = ToWx(32823);
constexpr int ID_CHEVRON_H_TANGENTIAL_STRESS = ToWx(32824);
constexpr int ID_CHEVRON_H_RADIAL_STRESS = ToWx(32825);
constexpr int ID_CHEVRON_H_SHEAR_STRESS = ToWx(32826);
constexpr int ID_CHEVRON_H_BULK_STRESS = ToWx(32827);
constexpr int ID_CHEVRON_H_VERTICAL_DISPLACEMENT = ToWx(32828);
constexpr int ID_CHEVRON_H_RADIAL_STRAIN = ToWx(32829);
constexpr int ID_CHEVRON_H_TANGENTIAL_STRAIN = ToWx(32830);
constexpr int ID_CHEVRON_H_VERTICAL_STRAIN = ToWx(32831);
constexpr int ID_PLOT_CORVEX_FIRST = ID_CORVEX_V_VERTICAL_STRESS;
constexpr int ID_PLOT_CORVEX_LAST = ID_CORVEX_H_TANGENTIAL_STRESS;
constexpr int ID_PLOT_CHEVRON_VERTICAL_FIRST = ID_CHEVRON_V_VERTICAL_STRESS;
constexpr int ID_PLOT_CHEVRON_VERTICAL_LAST = ID_CHEVRON_V_VERTICAL_STRAIN;
constexpr int ID_PLOT_CHEVRON_HORIZONTAL_FIRST = ID_CHEVRON_H_VERTICAL_STRESS;
constexpr int ID_PLOT_CHEVRON_HORIZONTAL_LAST = ID_CHEVRON_H_VERTICAL_STRAIN;
// The framework's own commands by their program numbers. The base view and
// document handle them with wxWidgets' standard ids (wxID_NEW, wxID_SAVE
// ...); a plain table that names one uses these.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_CONTENTS = 57667;

// Application and main-frame commands
constexpr int ID_PREFERENCE = ToWx(32838);
constexpr int ID_CREDITS = ToWx(32899);
constexpr int ID_VIEW_TOOLBAR = 19392;     // 59392
constexpr int ID_VIEW_STATUS_BAR = 19393;  // 59393
constexpr int ID_CONTEXT_HELP = 19669;     // 57669, Shift+F1

// Location bar
constexpr int ID_ZOOM = ToWx(32852);
constexpr int ID_INDIVIDUAL_BASINS = ToWx(32856);
constexpr int ID_REPRESENTATIVE_BASIN = ToWx(32855);
constexpr int ID_AVERAGE_BASIN = ToWx(32857);
constexpr int ID_DELETE_READINGS = ToWx(32854);
constexpr int ID_DISCARD_DELETIONS = ToWx(32859);
// The keyboard's way into the location bar's two fields (Locations menu).
constexpr int ID_START_LOCATION_FIELD = ToWx(32910);
constexpr int ID_END_LOCATION_FIELD = ToWx(32911);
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

}  // namespace zk::ids
