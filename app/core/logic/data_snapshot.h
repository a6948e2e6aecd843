#pragma once
// Results belong to the data they were computed from: a command that may
// change the data takes a snapshot before and one after, and when the two
// differ the results are no longer the document's.
#include <cstdint>
#include <vector>

class CZelkDocData;

// What the document holds, as its file stores it, without the job titles
// and the flags in `ignored` (the results flags, the data sheet's first OK,
// view options: nothing a run computes from).
std::vector<std::uint8_t> DataSnapshot(CZelkDocData& doc, std::uint32_t ignored);
