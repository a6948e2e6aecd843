#pragma once
// The AASHTO 1993 flexible pavement design behind the design dialog: the
// structural number each pavement row needs over its support, the
// thickness that turns the shortfall into, the rounding of thicknesses and
// the published correlations between modulus and layer coefficient.
//
// Plain C++ without windows. The dialog owns the controls and binds them to
// the members below; it overrides the hooks to move values between the
// members and its controls. The root finder and the inverse normal
// distribution come from Radixa, handed in as two function pointers so the
// library loaded by name and the statically linked routines serve alike.
#include "app/core/model/aashto_data.h"
#include "app/core/pages/number_text.h"
#include "libs/numerics/radixa.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The two Radixa routines the design calls.
struct RadixaRoutines {
    ZeroInProc ZeroIn = nullptr;
    PNIProc PNI = nullptr;
};

// "Radixa.DLL" loaded from the given folders at the first call that finds
// it, with both exports, and kept for the rest of the process. On failure
// (library missing, or lacking ZeroIn or PNI) "Unable to load Radixa.DLL"
// is shown and nullptr returned; a later call tries again.
const RadixaRoutines* LoadRadixaRoutines(const std::vector<std::string>& searchDirs);

class CAashtoDesign {
public:
    static constexpr int kRows = CGenericMaterialData::kMaxLayers;  // 7
    static constexpr int kNoDesignRow = 8;
    static constexpr int kEsalControl = 1109;

    // m_flags bits used here.
    enum : std::uint32_t {
        kFlagAccepted = 2,   // a design was accepted before
        kFlagSI = 4,         // mm and kPa
        kFlagNoSync = 0x20,  // modulus and layer coefficient not kept in step
        kFlagRound = 0x40,   // calculated thicknesses rounded to m_roundingUnit
    };
    // m_state bits.
    enum : int { kStateCalculated = 1, kStateReportPending = 2, kStateReportStarted = 4 };

    using RadixaSource = std::function<const RadixaRoutines*()>;

    CAashtoDesign();
    virtual ~CAashtoDesign() = default;

    // Residual of the design equation for a trial structural number, over
    // the support and design inputs of the row being solved. A plain
    // function of one float, as ZeroIn takes it.
    static float ComputeRequiredSN(float sn);

    // "Calculate": checks the design ESAL, gets the routines from `radixa`
    // (which reports its own failure), then designs the rows. Inputs the
    // equation cannot solve (Pi not above Pt, a support modulus not above
    // 0, R of 0 or 100, more than a structural number of 10 needed, a
    // designed row with no layer or drainage coefficient) are reported and
    // clear the results, which belong to other inputs. A support that
    // carries the traffic by itself needs a structural number of 0, and a
    // row that needs no thickness gets 0 (never -0). True when the results
    // were computed.
    bool OnCalculate(const RadixaSource& radixa);
    // As above with the library loaded by name from `searchDirs`.
    bool OnCalculate(const std::vector<std::string>& searchDirs);

    // `thickness` (inches) rounded up or to the nearest rounding unit when
    // rounding is on (flag 0x40): to the nearest, ties upward, above the
    // design row; upward at and below it. Unchanged when rounding is off
    // or the unit is not above 0.
    float RoundThickness(float thickness, int row) const;

    // Layer coefficient of `row` from its modulus (toModulus 0) or the
    // modulus from the coefficient (toModulus 1) by the correlation the row
    // takes for the layer count. Rows beyond the layer count, rows without a
    // correlation and values the correlation cannot take (a modulus not
    // above 0, a result out of float range) are left as they are.
    void SyncModulusAndCoeff(int toModulus, int row);

    // The design ESAL cell checked: above 0 it becomes the record's design
    // ESAL (true). Otherwise the message, and the stored design ESAL comes
    // back into the cell when it is usable and a design was accepted before
    // (true); else the cell is emptied and gets the focus, and the results
    // are cleared (false).
    bool CheckESAL();

    // "Accept Design": true when the dialog may close with OK. Checks the
    // ESAL, asks when the calculated SN falls short of the required one,
    // takes the calculated thicknesses over after a calculation and writes
    // a pending report.
    bool AcceptDesign();

    // A thickness text that is empty once trailing white space is removed.
    static bool IsBlank(const std::string& text);

    // No results stand beside inputs they were not computed from: after a
    // calculation the inputs refused, or a design ESAL refused and emptied,
    // the calculated SNs and thicknesses are emptied, SN Required and SN
    // Calculated show nothing, and acceptance takes no calculated
    // thickness.
    void ClearResults();
    bool HasResults() const { return m_haveResults; }
    // Results whose inputs have changed since they were computed (a cell,
    // a design input, the rounding) are cleared: they would be taken over
    // or reported beside inputs they do not belong to. True when cleared.
    bool DropStaleResults();

    float m_pi = 0.0f;
    float m_pt = 0.0f;
    float m_reliability = 0.0f;
    float m_so = 0.0f;
    float m_roadbedModulus = 0.0f;  // document units; = modulus of row n + 1
    float m_snRequired = 0.0f;
    float m_snCalculated = 0.0f;
    std::uint32_t m_flags = 0;
    CAASHTOData m_data;
    float m_roundingUnit = 1.0f;  // document units
    int m_designRow = kNoDesignRow;
    int m_state = 0;

    // Cells of the rows: a blank thickness cell marks a row to design.
    CNumberText m_thicknessCell[kRows];
    CNumberText m_calcSNCell[kRows];
    CNumberText m_calcThicknessCell[kRows];  // document units
    CNumberText m_esalCell;

protected:
    // Controls to members and back, focus, and the report; the dialog
    // overrides them. Without a dialog they do nothing.
    virtual void ReadDialog() {}
    virtual void WriteDialog() {}
    virtual void FocusControl(int /*controlId*/) {}
    // An input the design cannot use, named by the field it is corrected
    // in (`row` for a cell), with the user back in that field. Without a
    // dialog the message alone.
    enum InputField : int {
        kEsalField,
        kReliabilityField,
        kServiceabilityField,
        kRoadbedField,
        kModulusField,
        kCoeffField
    };
    virtual void RefuseInput(InputField field, int row, const std::string& text);
    virtual void WriteOutput() {}

private:
    bool Design(const RadixaRoutines& radixa);
    // Every input the design reads, as it stands now.
    std::vector<float> DesignInputs() const;

    bool m_haveResults = false;  // the result cells hold a calculation's results
    std::vector<float> m_resultsFrom;  // DesignInputs() of the results
};
