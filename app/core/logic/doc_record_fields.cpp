/*
 * Pairs each string of a document with the words a message uses for it and passes the list to
 * zk::RecordTextProblem, whose answer goes back unchanged.
 */
#include "app/core/logic/doc_record_fields.h"

#include <algorithm>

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

std::string DescriptionRecordLine(const std::string& description) {
    const std::size_t lf = description.find('\n');
    if (lf == std::string::npos) return description;
    std::size_t end = lf;
    // "ab\r\ncd" has its line feed at 3, so `end` drops to 2 and the record is "ab..."; a line
    // feed at 0 has nothing before it to test.
    if (end > 0 && description[end - 1] == '\r') --end;
    return description.substr(0, end) + "...";
}

std::string CorvexInputTextProblem(const CCorvexDocData& doc, const std::string& medPath) {
    std::vector<zk::RecordField> fields = DocumentRecordFields(doc, DescriptionRecordLine(doc.m_description));
    fields.insert(fields.begin(), {"the document's path", medPath});
    // The count bounds the index into `m_name`, so it is first brought into 0 to kMaxLayers.
    const int layers = std::clamp(doc.m_material.m_layerCount, 0, static_cast<int>(CCorvexDocData::kMaxLayers));
    for (int i = 0; i < layers; ++i)
        fields.push_back({"the name of layer " + std::to_string(i + 1), doc.m_material.m_name[i]});
    return zk::RecordTextProblem(fields);
}
