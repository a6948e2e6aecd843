#pragma once
// The two optional pages of the "AASHTO Data Setting" sheet: "ESAL" turns
// traffic data into the design number of 18-kip ESALs, "Roadbed Modulus"
// turns the roadbed moduli of 24 seasonal periods into relative damages and
// the effective roadbed modulus (the 1993 Guide's relative damage method).
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>

class CAashtoDocData;

class CESALPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 168,
        IDC_ADT = 1220,
        IDC_COMMERCIAL = 1219,
        IDC_LANE = 1221,
        IDC_DIRECTIONAL = 1230,
        IDC_GROWTH = 1229,
        IDC_ESAL_FACTOR = 1222,
        IDC_YEARS = 1231,
        IDC_ESAL = 1223,
    };
    static const int kInputIds[7];
    static constexpr const char* kCaption = "ESAL";
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kGrowthMessage =
        "Growth factor must be greater than -1.\nThe ESAL has not been computed.";
    static constexpr const char* kOverflowMessage =
        "The ESAL is too large to compute from these inputs.\nThe ESAL has not been computed.";

    // The share of commercial vehicles, the lane distribution factor and
    // the directional split are fractions of 1 ("% Commercial:" too, whose
    // label invites a percentage: 10 for 10 % would make the ESAL a hundred
    // times too large). A value outside 0..1 is refused with these.
    static constexpr const char* kCommercialMessage =
        "% Commercial is a fraction of 1: type 0.10 for 10 %.\nIt must lie between 0 and 1.";
    static constexpr const char* kLaneMessage =
        "Lane Distribution Factor is a fraction of 1: type 0.87 for 87 %.\nIt must lie between 0 and 1.";
    static constexpr const char* kDirectionalMessage =
        "Directional Split is a fraction of 1: type 0.5 for half the traffic each way.\nIt must lie between 0 and 1.";
    // The hint beside each of the three fields.
    static constexpr const char* kFractionHint = "(fraction of 1)";
    // The message for a fraction field's value, or null when it lies in
    // 0..1 (or the field is not one of the three).
    static const char* FractionMessage(int controlId, float value);

    enum class Outcome { Computed, BadGrowth, TooLarge };
    // ((1 + g)^n - 1) x product / g with the product of the daily traffic
    // terms rounded to a float first; with g = 0 the limit, product x n.
    // `esal` is set only when Computed.
    static Outcome Compute(float adt, float commercial, float lane, float directional, float growth, float esalFactor,
                           float years, float& esal);

    void LoadFromDocument(const CAashtoDocData& doc);
    // The seven inputs, and the ESAL when it is above 0 (a page that was
    // never shown has computed none).
    void StoreToDocument(CAashtoDocData& doc) const;

    // Reads the page, computes the ESAL and writes the page. An input the
    // formula cannot take, or a fraction outside 0..1, is reported ("Input
    // error") and leaves the ESAL 0.
    bool ComputeESAL();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "compute_ESAL.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    // A fraction outside 0..1 is refused: its message, its old value back
    // and the focus on it; then the ESAL is computed.
    bool OnFieldLeft(int controlId) override;
    // Leaving the page (OK, Finish, another page) with a fraction outside
    // 0..1, from a file say, names it and keeps the page.
    bool OnKillActive() override;

    float m_adt = 0.0f;
    float m_commercial = 0.0f;
    float m_laneFactor = 0.0f;
    float m_directionalSplit = 0.0f;
    float m_growthFactor = 0.0f;
    float m_esalFactor = 0.0f;
    float m_years = 0.0f;
    float m_esal = 0.0f;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    // The member a fraction field holds (null for other fields).
    float* FractionMember(int controlId);
    // The first of the three fraction fields whose value lies outside
    // 0..1, or 0.
    int FractionOutOfRange();
};

class CSeasonPg : public zk::pages::PageModel {
public:
    static constexpr int kPeriods = 24;
    enum : int {
        kDialogId = 167,
        IDC_AVERAGE_DAMAGE = 1267,
        IDC_EFFECTIVE_MODULUS = 1268,
    };
    // Controls of periods 1..24 (index 0..23).
    static const int kModulusIds[kPeriods];
    static const int kDamageIds[kPeriods];
    static constexpr const char* kCaption = "Roadbed Modulus";

    // The Guide's relative damage of a roadbed modulus (psi): 1.18e8 x
    // MR^-2.32; and the modulus whose damage is the given one.
    static double RelativeDamage(double modulus);
    static double ModulusOfDamage(double damage);

    CSeasonPg();

    void LoadFromDocument(const CAashtoDocData& doc);
    // The 24 moduli, and the effective modulus as the roadbed modulus when
    // it is above 0.
    void StoreToDocument(CAashtoDocData& doc) const;

    // Period `i` (1..24): its damage from its modulus; a period without a
    // usable modulus has damage -1 and both cells empty.
    void ComputeDamage(int i);
    // Average damage over the periods with one, and the effective modulus;
    // both empty (and 0) when no period has a damage. Writes the page.
    void ComputeEffectiveModulus();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "season.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    // A period's modulus cell was left: a number above 0 is taken, anything
    // else brings the period's modulus back. No message.
    bool OnFieldLeft(int controlId) override;

    std::uint32_t m_flags = 0;
    float m_modulus[kPeriods];  // 0 = not given
    float m_damage[kPeriods];   // -1 = none
    float m_effectiveModulus = 0.0f;
    float m_averageDamage = 0.0f;
    CNumberText m_modulusCell[kPeriods];
    CNumberText m_damageCell[kPeriods];
    CNumberText m_effectiveCell;
    CNumberText m_averageCell;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};
