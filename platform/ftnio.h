#pragma once
// Formatted records in the manner of the Fortran run-time: fixed-width
// numeric fields for reports and data files, and the readers for the
// fixed-column and free-form (list-directed) input the engines take.
//
// Output follows the run-time's rules: numbers right-aligned, a field too
// narrow for its number is filled with asterisks, "F10.0" ends in a
// decimal point, a fraction drops its leading zero when the field has no
// room for it (".35" in F3.2), and rounding is to nearest, ties to even, on
// the exact binary value. Numbers are converted with std::to_chars and
// std::from_chars, never through the user's locale.
//
// In use:
//   RecordFile out(path);                       // throws WriteError
//   RecordWriter w;
//   out.Write(w.X(10).Lit("Load : ").F(10, 2, load).X(1).A(label));
//   out.Write(w.X(1).E(16, 8, value));          // " 0.12345678E+02"-style
//
//   auto in = RecordReader::Open(path);         // throws ReadError
//   std::string name = in->A(30);               // text item, one record
//   long long units = in->I(20);                // columns 1-20, blanks ignored
//   double radius = in->F(20, 0);
//   in->List().Read(station, load, temp);       // free form, over records
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <istream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/atomic_file.h"

namespace zk::ftn {

// ---------------------------------------------------------------- output

// Single items, each exactly `w` characters (w >= 1).
// Iw.m: at least m digits (leading zeros); m = 0 writes 0 as blanks.
std::string FormatI(long long v, int w, int m = -1);
// Fw.d: d digits after the point.
std::string FormatF(double v, int w, int d);
// kPEw.d[Ee]: exponent form with scale factor k (0 gives 0.ddddE+xx; 1
// gives d.dddE+xx). e = 0 is the default exponent: two digits with "E",
// three digits without it for exponents beyond 99.
std::string FormatE(double v, int w, int d, int k = 0, int e = 0);
// Aw: the first w characters, or the text right-aligned in w columns.
std::string FormatA(std::string_view s, int w);

// Builds one record (a line without its terminator) from items written
// left to right. Column placement may move back over text already written;
// what is written there replaces it, and a gap is filled with blanks.
// Positioning alone writes nothing, so a record never ends in blanks that
// came from X or T.
class RecordWriter {
public:
    RecordWriter& I(int w, long long v, int m = -1) { return Put(FormatI(v, w, m)); }
    RecordWriter& F(int w, int d, double v) { return Put(FormatF(v, w, d)); }
    RecordWriter& E(int w, int d, double v, int e = 0) { return Put(FormatE(v, w, d, 0, e)); }
    // kPEw.d (1PE by default).
    RecordWriter& PE(int w, int d, double v, int k = 1, int e = 0) { return Put(FormatE(v, w, d, k, e)); }
    RecordWriter& A(std::string_view s) { return Put(s); }  // at its full length
    RecordWriter& A(int w, std::string_view s) { return Put(FormatA(s, w)); }
    RecordWriter& Lit(std::string_view s) { return Put(s); }
    RecordWriter& X(int n);    // move n columns right
    RecordWriter& T(int col);  // move to column col (1-based)
    RecordWriter& TR(int n) { return X(n); }
    RecordWriter& TL(int n);  // move n columns left, not before column 1

    const std::string& Line() const { return line_; }
    std::string Take();                                        // the line; the writer starts a new record
    int Column() const { return static_cast<int>(pos_) + 1; }  // next column
    void Clear() {
        line_.clear();
        pos_ = 0;
    }

private:
    RecordWriter& Put(std::string_view text);
    std::string line_;
    std::size_t pos_ = 0;
};

class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text file written record by record (created or rewritten). Each record
// ends in `lineEnd`. The records go to a temporary file beside the target;
// Close() puts it in the target's place, so a run that ends on a failed
// write (a full disk) or an exception never leaves a short file under the
// target's name: the target stays as it was. Throws WriteError when the
// file cannot be created or a write or the final rename fails.
class RecordFile {
public:
    explicit RecordFile(const std::string& path, std::string lineEnd = "\n");
    ~RecordFile();  // without Close(): the temporary file is removed
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    RecordFile& Write(std::string_view record);
    RecordFile& Write(RecordWriter& record) { return Write(std::string_view(record.Take())); }
    RecordFile& Empty(int count = 1);  // empty records
    void Close();                      // flushes and renames into place; throws on failure
    const std::string& Path() const { return path_; }

private:
    void Check();
    std::string path_;
    std::string lineEnd_;
    std::unique_ptr<AtomicFileWriter> out_;
};

// ----------------------------------------------------------------- input

// A record that cannot be read as asked (end of file, a value of the wrong
// kind). The message names the source and the record number.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Numeric fields of fixed width. Blanks anywhere in the field are ignored
// and an empty field is 0. ParseFixedReal: an optional sign, digits with an
// optional point, an optional exponent ("E+06", "e+006", "D2", or a signed
// exponent without letter as in "1.5+3"); with no point, the last d digits
// of the mantissa are decimals. Both throw ReadError on anything else.
long long ParseFixedInt(std::string_view field);
double ParseFixedReal(std::string_view field, int d);
float ParseFixedRealFloat(std::string_view field, int d);

// Items at fixed columns of one record. A record shorter than a field is
// read as if padded with blanks.
class FieldReader {
public:
    explicit FieldReader(std::string record, std::string where = {});

    FieldReader& A(int w, std::string& out);  // w characters, blank-padded
    template <class T>
    FieldReader& I(int w, T& out) {
        static_assert(std::is_integral_v<T>, "I needs an integer");
        const long long v = ParseIntChecked(Take(w));
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            Fail("integer out of range");
        out = static_cast<T>(v);
        return *this;
    }
    FieldReader& F(int w, int d, double& out);
    FieldReader& F(int w, int d, float& out);
    FieldReader& X(int n);
    FieldReader& T(int col);  // 1-based
    const std::string& Record() const { return record_; }

private:
    std::string Take(int w);
    long long ParseIntChecked(std::string_view f);
    [[noreturn]] void Fail(const std::string& what) const;
    std::string record_;
    std::string where_;
    std::size_t pos_ = 0;
};

class RecordReader;

// One list-directed read statement: values separated by commas or blanks,
// spanning as many records as needed. "r*value" repeats a value, "r*" and
// an empty place between commas are null values that leave the item as it
// was, and "/" ends the statement leaving the remaining items as they were.
// Characters are taken as a word up to the next separator, or quoted with
// ' or " (a doubled quote stands for one). The next statement on the same
// reader starts at the record after the last one used.
class ListReader {
public:
    template <class... Ts>
    ListReader& Read(Ts&... items) {
        (Item(items), ...);
        return *this;
    }
    // A character item of fixed length: truncated or padded with blanks.
    ListReader& Text(std::size_t length, std::string& out);
    bool Ended() const { return ended_; }  // a "/" was met

private:
    friend class RecordReader;
    explicit ListReader(RecordReader& in) : in_(in) {}

    void Item(int& v);
    void Item(long& v);
    void Item(long long& v);
    void Item(float& v);
    void Item(double& v);
    void Item(std::string& v);
    void Item(char& v);

    // Moves to the next value. False for a null value or after "/".
    bool Next(std::string& text);
    bool ScanValue(std::string& text);
    bool SkipBlanks();  // across records; false at end of file
    [[noreturn]] void Fail(const std::string& what) const;

    RecordReader& in_;
    std::string rec_;
    std::size_t pos_ = 0;
    bool haveRecord_ = false;
    bool needSeparator_ = false;
    bool ended_ = false;
    long repeat_ = 0;
    bool repeatNull_ = false;
    std::string repeatText_;
};

// Reads a text source record by record. Records end in LF or CRLF; the
// last one needs no terminator.
class RecordReader {
public:
    explicit RecordReader(std::istream& in, std::string name = "input");
    // Opens a file; throws ReadError when it cannot be opened.
    static std::unique_ptr<RecordReader> Open(const std::string& path);
    static std::unique_ptr<RecordReader> FromText(std::string text, std::string name = "input");

    bool Next(std::string& record);  // false at end of file
    std::string Record();            // throws ReadError at end of file
    FieldReader Fields() {
        // The record must be read before Where() names it: the order in
        // which a call's arguments are evaluated is unspecified.
        std::string record = Record();
        return FieldReader(std::move(record), Where());
    }
    ListReader List() { return ListReader(*this); }

    // One item per record, as a statement with a single fixed-form item.
    std::string A(int w) {
        std::string s;
        Fields().A(w, s);
        return s;
    }
    long long I(int w) {
        long long v = 0;
        Fields().I(w, v);
        return v;
    }
    double F(int w, int d) {
        double v = 0;
        Fields().F(w, d, v);
        return v;
    }

    long RecordNumber() const { return number_; }  // of the last record read
    const std::string& Name() const { return name_; }
    std::string Where() const;

private:
    std::unique_ptr<std::istream> owned_;
    std::istream* in_;
    std::string name_;
    long number_ = 0;
};

}  // namespace zk::ftn
