/*
 * Finds the help sentence for a command's number in two steps. CommandHelp first looks in a fixed
 * table, whose sentences do not depend on the label. A number not found there goes to
 * ResultPlotHelp, which recognizes the result plots by their id ranges and builds the sentence
 * from the item's label. A number neither step knows gives an empty string.
 */
#include "app/core/commands/command_help.h"

#include "app/core/commands/command_ids.h"

#include <map>

namespace zk::view {

namespace {

using namespace zk::ids;

// Built on the first call and shared by later ones, so no work is done at program start and no
// other static object has to exist first.
const std::map<int, const char*>& Table() {
    // The ids are keys: if two entries had the same number, one of them would be dropped without
    // an error. The values are string literals, which live as long as the program, so plain
    // pointers are enough.
    static const std::map<int, const char*> table = {
        // The framework's commands and the main window's.
        {ID_FILE_NEW, "Create a new document"},
        {ID_FILE_OPEN, "Open an existing document"},
        {ID_FILE_CLOSE, "Close the active document"},
        {ID_FILE_SAVE, "Save the active document"},
        {ID_FILE_SAVE_AS, "Save the active document under a new name"},
        {ID_FILE_PRINT, "Print the active document"},
        {ID_FILE_PRINT_PREVIEW, "Show the page as it will be printed"},
        {ID_FILE_PRINT_SETUP, "Choose the printer and the paper"},
        {ID_APP_EXIT, "Quit Zelkor, asking to save the documents changed"},
        {ID_EDIT_COPY, "Copy the plot to the clipboard"},
        {ID_EDIT_UNDO, "Go back to the document as it was last saved"},
        {ID_HELP_CONTENTS, "List the topics of the help"},
        {ID_APP_ABOUT, "Show the program's name and version"},
        {ID_CREDITS, "Show what Zelkor is built on"},
        {ID_PREFERENCE, "Name the text browser that shows the reports"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar"},
        // The views' commands.
        {ID_DATA, "Edit the document's data"},
        {ID_MODIFY_MESH, "Modify the finite-element mesh"},
        {ID_RUN_CORVEX, "Run the finite-element analysis"},
        {ID_RUN_RENDAL, "Run the backcalculation"},
        {ID_AASHTO_DESIGN, "Run the AASHTO design"},
        {ID_PERFORM_DESIGN, "Perform the overlay design"},
        {ID_RUN_CHEVRON, "Run the layered-elastic analysis"},
        {ID_PREVIOUS, "Show the previous plot or location"},
        {ID_NEXT, "Show the next plot or location"},
        {ID_UNITS_ENGLISH, "Show and enter the data in English units"},
        {ID_UNITS_SI, "Show and enter the data in SI units"},
        {ID_CONVERGENCE_CONTROL, "Add the convergence control page to the data sheet, or take it away"},
        {ID_SEED_MODULI, "Add the seed moduli page to the data sheet, or take it away"},
        {ID_DEBUG_MODE, "Have the run write its working into its log, or stop it"},
        {ID_BOUNDARIES, "Add the boundary page to the data sheet, or take it away"},
        {ID_SEASONAL_MODULUS, "Add the seasonal roadbed modulus page to the data sheet, or take it away"},
        {ID_COMPUTE_ESAL, "Add the ESAL page to the data sheet, or take it away"},
        {ID_DEFLECTION_DATA, "Show and edit the deflection readings"},
        {ID_IMPORT_DEFLECTION, "Read the deflection readings of an FWD file"},
        {ID_ERROR_LOG, "Show the log of the last reading of an FWD file"},
        {ID_IMPORT_AASHTO, "Take the layers of an AASHTO Design document"},
        {ID_IMPORT_BACKCALC, "Take the layers and moduli of a Backcalculation document"},
        {ID_IMPORT_ANALYSIS, "Take the layers of a Mechanistic Analysis document"},
        {ID_IMPORT_DESIGN, "Take the layers of a Mechanistic Design document"},
        {ID_VIEW_RESULTS, "Show the report of the last run in the text browser"},
        {ID_VIEW_SUMMARY, "Show the summary of the last run in the text browser"},
        {ID_CORVEX_OUTPUT, "Show the report of the finite-element analysis in the text browser"},
        {ID_CORVEX_SUMMARY, "Show the summary of the finite-element analysis in the text browser"},
        {ID_CHEVRON_OUTPUT, "Show the report of the layered-elastic analysis in the text browser"},
        {ID_CHEVRON_SUMMARY, "Show the summary of the layered-elastic analysis in the text browser"},
        {ID_MODULI_ALL_LAYERS, "Plot the backcalculated moduli of every layer along the road"},
        {ID_MODULI_SINGLE_LAYER, "Plot the backcalculated modulus of one layer along the road"},
        {ID_CDF_AC_MODULUS, "Plot how the backcalculated AC modulus is distributed"},
        {ID_CDF_PEAK_DEFLECTION, "Plot how the peak deflection is distributed"},
        {ID_PLOT_MESH, "Plot the finite-element mesh"},
        {ID_ZOOM, "Switch between the locations' profile and their basins"},
        {ID_INDIVIDUAL_BASINS, "Show the basin of each location"},
        {ID_REPRESENTATIVE_BASIN, "Show the representative basin"},
        {ID_AVERAGE_BASIN, "Show the average basin"},
        {ID_DELETE_READINGS, "Leave readings out of the backcalculation"},
        {ID_DISCARD_DELETIONS, "Bring back every reading left out"},
        {ID_START_LOCATION_FIELD, "Type the first location of the segment on the location bar"},
        {ID_END_LOCATION_FIELD, "Type the last location of the segment on the location bar"},
    };
    return table;
}

// Both ends belong to the range, which lets the FIRST and LAST ids name real commands.
bool In(int id, int first, int last) { return id >= first && id <= last; }

// The result plots: what they plot is their label.
std::string ResultPlotHelp(int id, const std::string& label) {
    const char* run = nullptr;
    const char* section = nullptr;
    // The ranges rest on the numbering in command_ids.h: 12783 to 12798 for the finite-element
    // plots, 12814 to 12822 and 12823 to 12831 for the layered-elastic ones. A plot given a number
    // outside them gets no help unless the table names it.
    if (In(id, ID_PLOT_CORVEX_FIRST, ID_PLOT_CORVEX_LAST)) {
        run = "finite-element";
        // All vertical sections are numbered before the horizontal ones, so one comparison splits
        // them: 12790 is still vertical, 12791 is the first horizontal.
        section = id < ID_CORVEX_H_VERTICAL_STRESS ? "vertical" : "horizontal";
    } else if (In(id, ID_PLOT_CHEVRON_VERTICAL_FIRST, ID_PLOT_CHEVRON_VERTICAL_LAST)) {
        run = "layered-elastic";
        section = "vertical";
    } else if (In(id, ID_PLOT_CHEVRON_HORIZONTAL_FIRST, ID_PLOT_CHEVRON_HORIZONTAL_LAST)) {
        run = "layered-elastic";
        section = "horizontal";
    } else {
        // Leaves before the sentence is put together, so run and section are both set whenever
        // they are used below.
        return std::string();
    }
    const std::string what = label.empty() ? std::string("Results") : label;
    // For id 12791 and the label "Vertical Stress" this gives "Vertical Stress of the
    // finite-element analysis along a horizontal section"; with an empty label it begins with
    // "Results".
    return what + " of the " + run + " analysis along a " + section + " section";
}

}  // namespace

std::string CommandHelp(int id, const std::string& label) {
    const auto it = Table().find(id);
    // The table wins over the ranges, so an entry added for a result plot would replace its built
    // sentence. At present no table id lies within the ranges.
    if (it != Table().end()) return it->second;
    // Ids in neither place end here with an empty string, for example ID_AASHTO_PREFERENCES, which
    // is 12845.
    return ResultPlotHelp(id, label);
}

}  // namespace zk::view
