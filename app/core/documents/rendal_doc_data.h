#pragma once
// Data of the Backcalculation document kind (.bkd): the common header, the
// convergence settings sent to the backcalculation program, the stiff-layer
// settings, the analysis segment, the layer record and the FWD test data.
// Plain C++, serialised without the windows.
#include "app/core/logic/zelk_doc_data.h"
#include "app/core/model/rendal_material.h"
#include "app/core/model/station_data.h"

#include <cstdint>
#include <string>
#include <vector>

// Flag bits of the Backcalculation document, beside the common ones.
enum RendalDocFlags : std::uint32_t {
    kFlagDeflectionData = 0x8,   // deflection data present (required for a run)
    kFlagConvergence = 0x10,     // Convergence Control page shown, its values sent
    kFlagSeedModuli = 0x20,      // Seed Moduli page shown
    kFlagStiffLayer = 0x40,      // a stiff layer is incorporated
    kFlagVaryStiffDepth = 0x80,  // the program may vary the stiff-layer depth above the given one
    kFlagDebugMode = 0x100,      // the program logs every iteration
    kFlagThermodynamic = 0x200,  // thermodynamic temperature prediction (else statistical)
};

class CRendalDocData : public CZelkDocData {
public:
    CRendalDocData();
    // The temperature records of a copy look at the copy's own flags word.
    CRendalDocData(const CRendalDocData& other);
    CRendalDocData& operator=(const CRendalDocData& other);

    std::string TypeName() const override;
    std::string VersionKey() const override;

    // Header, the eleven 4-byte values (three int32 convergence values, two
    // float tolerances, int32 pavement type, three float stiff-layer values,
    // two int32 segment ends), the layer record, then the station data;
    // after them, only when there is something to keep, a tagged trailer
    // with the readings typed by hand (no FWD file, deflection data
    // present) and the deletion list (layout in the .cpp). A file without
    // the trailer loads without readings or deletions; one whose trailer
    // cannot be read loads its records without them and is marked
    // TrailerUnread. A load that fails in the records throws
    // (IncompatibleFileError or zk::ArchiveError) and leaves the document
    // exactly as it was. The FWD data file the station data names is not
    // read here: see ReimportFwdData in app/backcalc/imports.
    void Serialize(zk::Archive& ar) override;

    // True after a load whose file went on after its records with bytes
    // that are no whole trailer: the typed readings and deletions after
    // the damage were not restored, and a save would drop them.
    bool TrailerUnread() const { return m_trailerUnread; }

    // What such a load kept of the trailer: the locations of typed readings
    // and the deletions read whole before the damage, and how many the file
    // said it held (-1 where the damage hid it).
    struct TrailerLoss {
        int readingsKept = 0;
        int readingsInFile = -1;
        int deletionsKept = 0;
        int deletionsInFile = -1;
        bool LostAnything() const;
    };
    const TrailerLoss& Loss() const { return m_trailerLoss; }

    // The fields a later version wrote after this one's in the trailer:
    // kept as read and written back by a save, under that version.
    struct LaterTrailerFields {
        std::int32_t version = 0;
        std::vector<std::uint8_t> bytes;
    };
    const LaterTrailerFields& LaterTrailer() const { return m_laterTrailer; }
    // The layer record, the station data, then the stiff-layer modulus
    // (psi <-> kPa) and depth (in <-> mm); a negative depth stays negative.
    void ConvertUnits(int toSI) override;
    // The common defaults, then those of a new backcalculation: English
    // units, three layers, "Torv FWD" with seven sensors in the default
    // layout, no stiff layer.
    void SetDefaults() override;

    // Units of the document's values: 1 SI, 0 English.
    int DocSI() const { return (m_flags & kFlagSI) ? 1 : 0; }

    // Fields in file order after the header.
    std::int32_t m_deflectionDecimals = 2;  // decimals of typed and shown deflections
    std::int32_t m_gradientInterval = 3;    // gradient matrix recomputed after this many iterations
    std::int32_t m_maxIterations = 10;
    float m_modulusTolerance = 1.0f;    // percent
    float m_rmsTolerance = 1.0f;        // percent
    std::int32_t m_pavementType = 0;    // 0 flexible, 1 composite
    float m_stiffModulus = 2000000.0f;  // psi or kPa
    float m_stiffPoisson = 0.45f;
    float m_stiffDepth = -1.0f;       // in or mm from the surface; negative = not set
    std::int32_t m_segmentFirst = 0;  // analysis segment, 0-based locations
    std::int32_t m_segmentLast = 0;
    CRendalMaterialData m_material;
    CStationData m_stationData;

private:
    void PointTemperatureRecordsAtFlags();

    bool m_trailerUnread = false;
    TrailerLoss m_trailerLoss;
    LaterTrailerFields m_laterTrailer;
};

// What a damaged trailer lost: "the readings typed by hand at locations
// 3 to 5 and 2 of the 4 deletions".
std::string TrailerLossText(const CRendalDocData::TrailerLoss& loss);
// The warning for a document whose file's trailer could not be read whole.
std::string UnreadTrailerText(const std::string& path, const CRendalDocData::TrailerLoss& loss);
// The question before the first save over such a file (Yes, No).
std::string SaveOverDamagedTrailerText(const std::string& path, const CRendalDocData::TrailerLoss& loss);
