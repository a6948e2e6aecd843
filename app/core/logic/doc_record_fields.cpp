#include "app/core/logic/doc_record_fields.h"

std::vector<zk::RecordField> DocumentRecordFields(const CZelkDocData& doc, const std::string& descriptionLine) {
    return {{"the document's file name", doc.GetFileName()},
            {"the document's base name", doc.m_baseName},
            {"the Route", doc.m_route},
            {"the Region", doc.m_region},
            {"the Control Section", doc.m_controlSection},
            {"the Lane", doc.m_lane},
            {"the Job No.", doc.m_jobNo},
            {"the Trial No.", doc.m_trialNo},
            {"the Description", descriptionLine}};
}
