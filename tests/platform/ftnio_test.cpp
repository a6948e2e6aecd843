// Fortran-style records: output fields against texts the Fortran run-time
// is known to write, the readers on fixed-column and free-form input, and
// an optional comparison with gfortran itself on a large table of values.
#include "platform/ftnio.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace zk::ftn;

// ------------------------------------------------------------- output

struct RealCase {
    // Descriptor in the form FormatByDesc takes, with a scale factor as prefix, such as "1PE9.3".
    const char* desc;
    double value;
    const char* expected;
};

// Takes a descriptor apart and calls the matching formatter. "1PE11.3E3" gives k = 1, kind 'E', w
// = 11, d = 3 and e = 3; "F10.0" gives k = 0, w = 10, d = 0. The text must be well formed, with a
// point, since std::stoi throws where it finds no number.
std::string FormatByDesc(const std::string& desc, double v) {
    // desc: [kP]Fw.d | [kP]Ew.d[Ee]
    int k = 0;
    std::size_t i = 0;
    const std::size_t p = desc.find('P');
    if (p != std::string::npos) {
        // stoi takes the sign too, so "-1PE12.3" gives k = -1.
        k = std::stoi(desc.substr(0, p));
        i = p + 1;
    }
    const char kind = desc[i];
    const std::size_t dot = desc.find('.', i);
    const int w = std::stoi(desc.substr(i + 1, dot - i - 1));
    // Searching from the point on skips the kind letter, so in "E12.4" no exponent width is found
    // and e stays 0.
    const std::size_t epos = desc.find('E', dot);
    const int d = std::stoi(desc.substr(dot + 1, epos == std::string::npos ? std::string::npos : epos - dot - 1));
    const int e = epos == std::string::npos ? 0 : std::stoi(desc.substr(epos + 1));
    // A scale factor is not passed on for F, so the tables combine kP only with E.
    if (kind == 'F') return FormatF(v, w, d);
    return FormatE(v, w, d, k, e);
}

TEST(FtnWrite, KnownRealFields) {
    const double inf = std::numeric_limits<double>::infinity();
    // Width decides the form. 12.345 in E10.4 fills all ten columns as 0.1235E+02; the negative
    // value needs one for its sign and drops the zero; in E9.4 even -.1235E+02 is one too wide, so
    // the field is asterisks. A scale factor k moves the point and lowers the exponent by k: 2P in
    // E12.3 gives 12.35E+00, with d - k + 1 = 2 digits after the point, and -1P gives 0.012E+03.
    const RealCase cases[] = {
        // Whole numbers end in a point; too wide is all asterisks.
        {"F10.0", 12500.0, "    12500."},
        {"F10.0", 1e10, "**********"},
        {"F9.0", 250000.0, "  250000."},
        {"F10.0", 0.5, "        0."},  // tie to even
        {"F10.0", 1.5, "        2."},  // tie to even
        {"F10.0", -0.4, "       -0."},
        // The leading zero goes only where the field leaves no room.
        {"F3.2", 0.35, ".35"},
        {"F3.2", 0.5, ".50"},
        {"F4.2", -0.35, "-.35"},
        {"F5.2", -0.35, "-0.35"},
        {"F3.1", 0.04, "0.0"},
        {"F2.1", 0.04, ".0"},
        {"F2.1", -0.04, "**"},
        {"F2.0", 0.3, "0."},
        {"F1.0", 0.3, "*"},
        // Ties to even on the exact binary value (0.25, 0.125, 0.375 are exact;
        // 0.35 is just below its decimal).
        {"F6.1", 0.25, "   0.2"},
        {"F5.2", 0.125, " 0.12"},
        {"F5.2", 0.375, " 0.38"},
        {"F4.1", 0.35, " 0.3"},
        {"F12.9", static_cast<double>(0.35f), " 0.349999994"},
        {"F6.1", -0.01, "  -0.0"},
        {"F7.2", 551.58, " 551.58"},
        {"F10.3", 152.4, "   152.400"},
        // Exponent forms: 0.dddd with the zero dropped when there is no room;
        // three-digit exponents lose the letter.
        {"E10.4", 12.345, "0.1235E+02"},
        {"E10.4", -12.345, "-.1235E+02"},
        {"E9.4", -12.345, "*********"},
        {"E10.4", 0.0, "0.0000E+00"},
        {"E11.4", 1.0e-3, " 0.1000E-02"},
        {"E10.4", 1.0e100, "0.1000+101"},
        {"E12.4", 1.0e-120, "  0.1000-119"},
        {"E10.3", 0.99995, " 0.100E+01"},
        {"E16.8", 12.345678, "  0.12345678E+02"},
        {"E16.8", -12.345678, " -0.12345678E+02"},
        {"E7.1", 0.25, "0.2E+00"},
        {"E6.1", 0.25, ".2E+00"},
        {"E12.4E3", 12.345, " 0.1235E+002"},
        // Scale factor 1: one digit before the point, d after it.
        {"1PE9.3", 12.345, "1.235E+01"},
        {"1PE9.3", -12.345, "*********"},
        {"1PE10.3", -12.345, "-1.235E+01"},
        {"1PE10.3", 0.0, " 0.000E+00"},
        {"1PE9.3", 1.0e-5, "1.000E-05"},
        {"1PE9.3", 6.02214076e23, "6.022E+23"},
        {"2PE12.3", 12.345, "   12.35E+00"},
        {"-1PE12.3", 12.345, "   0.012E+03"},
        // Infinities and NaN.
        {"F10.3", inf, "  Infinity"},
        {"F3.0", inf, "Inf"},
        {"F8.1", -inf, "    -Inf"},
        {"E12.4", std::nan(""), "         NaN"},
    };
    for (const auto& c : cases) {
        // The whole field is compared, leading blanks included, so a wrong width fails as well as
        // a wrong digit.
        EXPECT_EQ(FormatByDesc(c.desc, c.value), c.expected) << c.desc << " of " << c.value;
    }
}

TEST(FtnWrite, IntegerAndTextFields) {
    EXPECT_EQ(FormatI(12, 1), "*");
    EXPECT_EQ(FormatI(7, 3), "  7");
    EXPECT_EQ(FormatI(-7, 2), "-7");
    EXPECT_EQ(FormatI(-17, 2), "**");
    // The third argument is the least number of digits: 7 becomes 007, and the sign comes on top
    // of that.
    EXPECT_EQ(FormatI(-7, 5, 3), " -007");
    // With a minimum of zero digits the value 0 is written as blanks only.
    EXPECT_EQ(FormatI(0, 5, 0), "     ");
    // The smallest value has no positive counterpart in long long, so a formatter that simply
    // negated it would overflow. Its text is exactly 20 characters long.
    EXPECT_EQ(FormatI(std::numeric_limits<long long>::min(), 20), "-9223372036854775808");
    // Text too long for its field keeps its left part, while shorter text is moved to the right
    // end.
    EXPECT_EQ(FormatA("abcdef", 3), "abc");
    EXPECT_EQ(FormatA("ab", 7), "     ab");
    EXPECT_EQ(FormatA("", 2), "  ");
}

TEST(FtnWrite, RecordPlacementAndOverwrite) {
    RecordWriter w;
    // Items in sequence, as a report row is built.
    w.X(10).Lit("Load                   : ").F(10, 2, 9000.0).X(1).A("lbs    ");
    // Take returns the record and also empties the writer, which is why one writer serves the
    // whole test.
    EXPECT_EQ(w.Take(), "          Load                   :    9000.00 lbs    ");
    EXPECT_EQ(w.Line(), "");  // Take starts a new record

    // Column placement; a gap is blanks; a later piece overwrites.
    w.T(7).I(1, 3).T(10).A("Asphalt").T(25).F(6, 1, 4.0);
    // The 3 lands in column 7 and the text starts in column 10. F6.1 from column 25 fills columns
    // 25 to 30, so "4.0" ends in column 30.
    EXPECT_EQ(w.Take(), "      3  Asphalt           4.0");
    // Going back to column 2 replaces only the two characters written there; "def" stays.
    w.A("abcdef").T(2).A("XY");
    EXPECT_EQ(w.Take(), "aXYdef");
    // After "abc" the next column is 4, and two to the left is column 2, so the Z replaces the b.
    w.A("abc").TL(2).A("Z");
    EXPECT_EQ(w.Take(), "aZc");
    w.TL(5).A("q");  // not before column 1
    EXPECT_EQ(w.Take(), "q");

    // Positioning alone writes nothing: no trailing blanks.
    w.A("ab").X(5);
    EXPECT_EQ(w.Line(), "ab");
    // Column is where the next piece would go: two characters, five skipped, so column 8, although
    // the line itself is still two long.
    EXPECT_EQ(w.Column(), 8);
    // Also drops the pending position. Otherwise the next record would start in column 8.
    w.Clear();

    // Five moduli of a plot record run into each other without blanks.
    w.X(1).F(10, 0, 123456789.0).F(10, 0, 1e10).F(10, 0, 5.0);
    // 123456789. takes all ten columns and so touches its neighbour. 1e10 would need twelve with
    // its point, hence the asterisks.
    EXPECT_EQ(w.Take(), " 123456789.**********        5.");
}

TEST(FtnWrite, RecordFileWritesAndReportsFailure) {
    // mkdtemp writes the final name over the X characters, so this must be an array that can be
    // changed, not a pointer to a literal.
    char dir[] = "/tmp/ftnio_testXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/out.txt";
    {
        RecordFile f(path);
        RecordWriter w;
        // Three records: a formatted one, an empty one and plain text. Each gets a line end of its
        // own, the last one too.
        f.Write(w.I(5, 1)).Empty().Write("end");
        f.Close();
    }
    // Binary mode, so that the comparison sees the line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "    1\n\nend\n");
    {
        // Same path as before: the new report replaces the earlier one, and the second argument
        // sets the record terminator.
        RecordFile crlf(path, "\r\n");
        crlf.Write("a");
        crlf.Close();
    }
    std::ifstream in2(path, std::ios::binary);
    std::stringstream ss2;
    ss2 << in2.rdbuf();
    EXPECT_EQ(ss2.str(), "a\r\n");
    std::remove(path.c_str());
    rmdir(dir);

    // The scratch folder is gone by now, so the path cannot be opened, and the constructor itself
    // must throw.
    EXPECT_THROW(RecordFile(std::string(dir) + "/missing/folder/x.txt"), WriteError);
}

// Written through a temporary name: a run that fails to write (the disk
// full, here a file-size limit) or never closes its report leaves the
// report of the earlier run as it was, not a short file in its place, and
// no temporary file behind.
TEST(FtnWrite, RecordFileNeverLeavesAShortFile) {
    zk::test::ScratchDir dir;
    const std::string path = dir.Write("run.cxo", "the earlier report\n");
    {
        // Leaves its scope without Close, which must count as giving the report up.
        RecordFile unfinished(path);
        unfinished.Write("half of a report");
    }
    EXPECT_EQ(zk::test::ReadFile(path), "the earlier report\n");

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the limit
    // fail with an error that RecordFile can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit goes down; the hard one stays, so that the old value can be set again
    // without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The failure may surface in a Write or only in Close, so it is noted here and judged after
    // the limit and the signal handler are back in place.
    bool threw = false;
    try {
        RecordFile full(path);
        // 1000 records of 100 characters are far more than the 4096 bytes allowed, whatever part
        // of them is buffered.
        for (int i = 0; i < 1000; ++i) full.Write(std::string(100, 'x'));
        full.Close();
    } catch (const WriteError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(zk::test::ReadFile(path), "the earlier report\n");
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.Path().c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    // The report's own name must be the only one, so the temporaries of both the unfinished and
    // the failed run are gone.
    EXPECT_EQ(names, std::vector<std::string>{"run.cxo"});
}

// -------------------------------------------------------------- input

TEST(FtnRead, FixedRealFields) {
    struct Case {
        const char* field;
        int d;
        double expected;
    };
    // Without a point the last d digits are decimals: "12345" with d = 2 is 123.45. An exponent is
    // applied after that, so "123e2" with d = 3 is 0.123 times 100, which is 12.3. Blanks are
    // dropped first, and a field with nothing left, or only a sign, is zero.
    const Case cases[] = {
        {"12345", 2, 123.45},                   // implied decimals when no point
        {"  12345 ", 3, 12.345},                // blanks around are ignored
        {"1 2 3", 0, 123.0},                    // and inside as well
        {"12.5", 3, 12.5},                      // a point overrides d
        {"5", 0, 5.0},           {"", 2, 0.0},  // empty field is zero
        {"    ", 0, 0.0},        {" - ", 0, 0.0},    {"2e+006", 0, 2.0e6},  {"2E+06", 0, 2.0e6},
        {"1.5+3", 0, 1500.0},                         // exponent without a letter
        {"1.5d2", 0, 150.0},     {"123e2", 3, 12.3},  // implied decimals apply to the mantissa
        {"-.5", 0, -0.5},        {"+7.", 0, 7.0},    {"0.000001", 0, 1e-6}, {"1e-500", 0, 0.0},  // underflow is zero
        {"00012", 1, 1.2},
    };
    for (const auto& c : cases) {
        // Compared exactly, so the parser has to arrive at the same double as the literal, not
        // just a close one.
        EXPECT_EQ(ParseFixedReal(c.field, c.d), c.expected) << '"' << c.field << "\" d=" << c.d;
    }
    // Going through double first would round twice, which for some inputs changes the last bit of
    // the float.
    EXPECT_EQ(ParseFixedRealFloat("0.1", 0), 0.1f);  // rounded once, straight to float
    // Too large a value is refused, unlike one too small, which becomes zero. The words "nan" and
    // "inf" are not accepted as input either.
    for (const char* bad : {"1.2.3", "abc", "1e", "1e+", "5x", ".", "1e400", "nan", "inf"}) {
        EXPECT_THROW(ParseFixedReal(bad, 0), ReadError) << bad;
    }
}

TEST(FtnRead, FixedIntegerFields) {
    EXPECT_EQ(ParseFixedInt("    7  "), 7);
    // Inner blanks are dropped here too, so the sign applies to 12.
    EXPECT_EQ(ParseFixedInt("-1 2"), -12);
    EXPECT_EQ(ParseFixedInt(""), 0);
    EXPECT_EQ(ParseFixedInt("-9223372036854775808"), std::numeric_limits<long long>::min());
    // The last number but one is one above the largest long long. Its negative is accepted above,
    // so the range check has to take the sign into account.
    for (const char* bad : {"a", "1.0", "2e3", "9223372036854775808", "--1"}) {
        EXPECT_THROW(ParseFixedInt(bad), ReadError) << bad;
    }
}

TEST(FtnRead, FieldsOfOneRecord) {
    FieldReader r("  3 2.50abc", "f.dat, record 4");
    int n = 0;
    double x = 0;
    std::string s;
    float y = 0;
    // Fields are cut by column: 1 to 3 hold "  3", 4 to 8 hold " 2.50", and 9 to 13 hold "abc" and
    // two columns past the end. T(2) then goes back, and columns 2 to 4 are read a second time as
    // a real.
    r.I(3, n).F(5, 2, x).A(5, s).T(2).F(3, 1, y);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(s, "abc  ");  // short record padded with blanks
    EXPECT_EQ(y, 0.3f);     // " 3 " with one implied decimal

    short narrow = 0;
    FieldReader big("70000");
    // 70000 does not fit a short, whose largest value here is 32767. It must be refused, not cut
    // down.
    EXPECT_THROW(big.I(5, narrow), ReadError);
    try {
        FieldReader("12x4", "f.dat, record 4").I(4, n);
        FAIL();
    } catch (const ReadError& e) {
        // The second constructor argument is the caller's description of the place, and it has to
        // appear in the message.
        EXPECT_NE(std::string(e.what()).find("f.dat, record 4"), std::string::npos) << e.what();
    }
}

TEST(FtnRead, AFieldErrorNamesTheRecordItCameFrom) {
    // The third record is the bad one; the message must say so, not name
    // the record read before it.
    auto r = RecordReader::FromText("1\n2\nx3\n", "in.dat");
    EXPECT_EQ(r->I(5), 1);
    EXPECT_EQ(r->I(5), 2);
    try {
        r->I(5);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_NE(std::string(e.what()).find(r->Where()), std::string::npos) << e.what();
        // The bad record is counted although its field could not be read.
        EXPECT_EQ(r->RecordNumber(), 3);
    }
}

TEST(FtnRead, RecordsEndInLfOrCrlf) {
    auto r = RecordReader::FromText("abc\r\n\r\nlong description text\nlast", "in.dat");
    EXPECT_EQ(r->A(5), "abc  ");
    EXPECT_EQ(r->A(3), "   ");  // empty record reads as blanks
    // Only four columns are used. The rest of the record is given up, so the next read starts at
    // "last".
    EXPECT_EQ(r->A(4), "long");
    EXPECT_EQ(r->Record(), "last");  // no terminator needed on the last
    EXPECT_EQ(r->RecordNumber(), 4);
    try {
        // Reading past the last record is an error that names the source, not an empty record.
        r->Record();
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("in.dat"), std::string::npos);
    }

    auto n = RecordReader::FromText("  5\n2e+006\r\n\n12345\n");
    // The field is wider than the record; the missing columns count as blanks and do not change
    // the value.
    EXPECT_EQ(n->I(20), 5);
    EXPECT_EQ(n->F(20, 0), 2.0e6);
    // An empty record read as a number is zero, just as an empty field is.
    EXPECT_EQ(n->F(20, 0), 0.0);
    EXPECT_EQ(n->F(5, 2), 123.45);

    EXPECT_THROW(RecordReader::Open("/nonexistent/folder/file.dat"), ReadError);
}

TEST(FtnRead, ListDirectedSpansRecordsAndSkipsTheRest) {
    auto r = RecordReader::FromText(
        "1.0, 2000\n"
        "  \n"
        "3 4 5e1 6 7 8\n"
        "9\n");
    double station = 0, load = 0, temp = 0, time = 0;
    float d[3] = {};
    // Both Read calls belong to one statement, so the second goes on in the middle of the record
    // where the first stopped. The values come as 1.0 and 2000 from record 1, nothing from the
    // blank record, then 3, 4, 5e1, 6 and 7 from record 3.
    r->List().Read(station, load, temp, time).Read(d[0], d[1], d[2]);
    EXPECT_EQ(station, 1.0);
    EXPECT_EQ(load, 2000.0);
    EXPECT_EQ(temp, 3.0);
    EXPECT_EQ(time, 4.0);
    EXPECT_EQ(d[0], 50.0f);
    EXPECT_EQ(d[2], 7.0f);
    int next = 0;
    // A new List starts a new statement, and that always begins on a fresh record.
    r->List().Read(next);  // "8" is left behind with its record
    EXPECT_EQ(next, 9);
    EXPECT_EQ(r->RecordNumber(), 4);
}

TEST(FtnRead, ListDirectedNullsRepeatsSlashAndTexts) {
    auto r = RecordReader::FromText(
        "1,,3 , , 5\n"
        "3*2.5 2* 7\n"
        ",4\n"
        "6 / 99\n"
        "5 'it''s a,b' \"q\" word/x\n"
        "'two\n"
        "lines' a\n");
    // The items start at -1, a value that is not in the input, so one that a null leaves alone can
    // be told from one that was read.
    int a[5] = {-1, -1, -1, -1, -1};
    r->List().Read(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], -1);  // null leaves the item
    EXPECT_EQ(a[2], 3);
    EXPECT_EQ(a[3], -1);
    EXPECT_EQ(a[4], 5);

    // "3*2.5" fills items 0 to 2 and "2*" skips items 3 and 4. These start from different values,
    // 0 and -1, so a skip that stored any one fixed value would be caught in at least one of them.
    double v[6] = {0, 0, 0, 0, -1, -1};
    r->List().Read(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(v[0], 2.5);
    EXPECT_EQ(v[2], 2.5);
    EXPECT_EQ(v[3], 0.0);  // "2*" are two nulls
    EXPECT_EQ(v[4], -1.0);
    EXPECT_EQ(v[5], 7.0);

    int lead = -1, second = 0;
    r->List().Read(lead, second);  // a comma first is a null
    EXPECT_EQ(lead, -1);
    EXPECT_EQ(second, 4);

    int x = 0, y = -1, z = -1;
    // The statement is kept in a variable here so that Ended can be asked after the read.
    auto stmt = r->List();
    stmt.Read(x, y, z);  // "/" ends the statement
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(z, -1);
    EXPECT_TRUE(stmt.Ended());

    std::string loc, s1, s2, s3;
    // Text takes the first value as characters although it looks like a number. Inside quotes a
    // doubled quote stands for one, and a comma does not separate. In the unquoted word the slash
    // ends both the word and the statement, so the x is not read.
    r->List().Text(7, loc).Read(s1, s2, s3);
    EXPECT_EQ(loc, "5      ");  // a deletion's location text, blank-padded to 7
    EXPECT_EQ(s1, "it's a,b");
    EXPECT_EQ(s2, "q");
    EXPECT_EQ(s3, "word");

    std::string joined;
    char c = ' ';
    // A quoted text may run over the end of a record. Its parts are joined directly, with neither
    // a blank nor a line end between them.
    r->List().Read(joined, c);
    EXPECT_EQ(joined, "twolines");
    EXPECT_EQ(c, 'a');
}

TEST(FtnRead, ListDirectedErrors) {
    int i = 0;
    double x = 0;
    EXPECT_THROW(RecordReader::FromText("5.0\n")->List().Read(i), ReadError);  // not an integer
    EXPECT_THROW(RecordReader::FromText("1x\n")->List().Read(x), ReadError);
    // Two values for three items: the reader looks for a further record, and there is none.
    EXPECT_THROW(RecordReader::FromText("1 2\n")->List().Read(i, i, i), ReadError);  // end of file
    // 3000000000 is above 2147483647, the largest 32-bit int, so it must be refused and not
    // wrapped.
    EXPECT_THROW(RecordReader::FromText("3000000000\n")->List().Read(i), ReadError);
    // A repeat count must be at least one.
    EXPECT_THROW(RecordReader::FromText("0*5\n")->List().Read(i), ReadError);
    // The quote is never closed, so the text would run past the end of the input.
    EXPECT_THROW(RecordReader::FromText("'open\n")->List().Read(i), ReadError);
    try {
        auto r = RecordReader::FromText("1\n2\nabc\n", "data.inp");
        r->List().Read(i);
        r->List().Read(i);
        r->List().Read(i);
        FAIL();
    } catch (const ReadError& e) {
        const std::string m = e.what();
        // The message has to name the source and the number of the record that failed, and the
        // next check wants the offending text as well.
        EXPECT_NE(m.find("data.inp, record 3"), std::string::npos) << m;
        EXPECT_NE(m.find("abc"), std::string::npos) << m;
    }
}

// --------------------------------------------------- gfortran oracle

std::string FindGfortran() {
    // The path of the compiler is set by the build and may be empty. An empty result tells the
    // callers to skip their test, and so does a path that cannot be executed.
    std::string exe = ZELKOR_GFORTRAN;
    if (!exe.empty() && access(exe.c_str(), X_OK) == 0) return exe;
    return {};
}

// A record of the three items n, x, s under one format, in both worlds.
struct Composite {
    // The text goes into the Fortran program as it stands, and build must make the same calls in
    // the same order. A change to one needs the same change to the other.
    const char* format;
    std::function<void(RecordWriter&, long long, double, const std::string&)> build;
};

// Compares the output fields with those of gfortran. A small Fortran program is compiled and given
// a file of cases; it writes one line for each, and line i of its output belongs to entry i of
// expected. That holds only while each case adds one entry to both lists.
TEST(FtnOracle, MatchesGfortran) {
    const std::string gfortran = FindGfortran();
    if (gfortran.empty()) GTEST_SKIP() << "gfortran is not installed";

    char dirTemplate[] = "/tmp/ftnio_oracleXXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;

    // Each case is two records: a kind letter, a blank and the descriptor, then the value. The
    // format is put together at run time, and the brackets make blanks at both ends of a field
    // visible. Kind C takes a complete format and three values and writes no brackets. The texts
    // pass through trim, so none of the test values may end in blanks.
    const char* source = R"(program oracle
  implicit none
  character(len=400) :: head, vline, inname, outname
  character(len=1) :: kind
  character(len=300) :: desc
  character(len=100) :: s
  real(8) :: x
  integer(8) :: n
  integer :: ios
  call get_command_argument(1, inname)
  call get_command_argument(2, outname)
  open(10, file=trim(inname), status='old')
  open(11, file=trim(outname), status='replace')
  do
    read(10, '(A)', iostat=ios) head
    if (ios /= 0) exit
    read(10, '(A)') vline
    kind = head(1:1)
    desc = head(3:)
    select case (kind)
    case ('R')
      read(vline, *) x
      write(11, '("[",' // trim(desc) // ',"]")') x
    case ('I')
      read(vline, *) n
      write(11, '("[",' // trim(desc) // ',"]")') n
    case ('A')
      write(11, '("[",' // trim(desc) // ',"]")') trim(vline)
    case ('C')
      read(vline, *) n, x, s
      write(11, '(' // trim(desc) // ')') n, x, trim(s)
    end select
  end do
  close(11)
end program
)";
    {
        std::ofstream f(dir + "/oracle.f90");
        f << source;
    }

    // Must stay in the form FormatByDesc can take apart. The set runs from fields too narrow for
    // most values to some much wider than a double's precision.
    const std::vector<std::string> realDescs = {
        "F10.0",     "F9.0",    "F3.2",    "F4.2",     "F5.2",    "F6.1",    "F8.3",     "F10.4",
        "F12.6",     "F2.0",    "F1.0",    "F3.1",     "F20.10",  "F7.2",    "E10.4",    "E9.4",
        "E11.4",     "E12.5",   "E16.8",   "E8.1",     "E7.1",    "E6.1",    "E12.4E3",  "E14.6E1",
        "1PE9.3",    "1PE10.3", "1PE12.5", "1PE14.6",  "2PE12.3", "0PE11.4", "-1PE12.3", "-2PE13.4",
        "1PE11.3E3", "F40.5",   "E30.20",  "1PE30.20", "F60.30"};
    const double inf = std::numeric_limits<double>::infinity();
    // Besides ordinary values these include a negative zero, exact ties such as 0.125 and 2.5,
    // values that round up into another digit such as 9.9995, exponents around the change to three
    // digits, and the limits of double.
    const std::vector<double> realValues = {0.0,
                                            -0.0,
                                            0.35,
                                            -0.35,
                                            0.25,
                                            0.125,
                                            0.375,
                                            12500.0,
                                            1e10,
                                            12.345,
                                            -12.345,
                                            0.99995,
                                            9.9995,
                                            1e-5,
                                            123456.789,
                                            -1e-300,
                                            1e300,
                                            5e-324,
                                            0.5,
                                            1.5,
                                            2.5,
                                            -0.04,
                                            1.0 / 3.0,
                                            2.0 / 3.0,
                                            999.95,
                                            99999.5,
                                            static_cast<double>(0.1f),
                                            static_cast<double>(0.35f),
                                            6.02214076e23,
                                            9.5,
                                            -9.5,
                                            0.05,
                                            0.95,
                                            1e-100,
                                            1e-99,
                                            9.99999e99,
                                            551.5796,
                                            40034.0,
                                            4.9e-324,
                                            1.7976931348623157e308,
                                            inf,
                                            -inf};
    const std::vector<std::string> intDescs = {"I1", "I2", "I3", "I5", "I5.3", "I5.0", "I7", "I10", "I20", "I3.3"};
    const std::vector<long long> intValues = {
        0, 1, 12, -7, 99999, -99999, 123456, -9223372036854775807LL, 9223372036854775807LL};
    const std::vector<std::string> textDescs = {"A1", "A3", "A7", "A10"};
    const std::vector<std::string> textValues = {"abcdef", "ab", "x y z"};
    // Items are taken in the order n, x, s.
    const std::vector<Composite> composites = {
        {"I3,F10.3,A",
         [](RecordWriter& w, long long n, double x, const std::string& s) { w.I(3, n).F(10, 3, x).A(s); }},
        {"1X,I2,T25,F6.1,T10,A", [](RecordWriter& w, long long n, double x,
                                    const std::string& s) { w.X(1).I(2, n).T(25).F(6, 1, x).T(10).A(s); }},
        {"I2,TL1,E10.4,T2,A",
         [](RecordWriter& w, long long n, double x, const std::string& s) { w.I(2, n).TL(1).E(10, 4, x).T(2).A(s); }},
        {"'Wheel load = ',I4,F9.1,' lb.',A,5X",
         [](RecordWriter& w, long long n, double x, const std::string& s) {
             // The closing 5X only moves the position, so neither side may end the record with
             // blanks.
             w.Lit("Wheel load = ").I(4, n).F(9, 1, x).Lit(" lb.").A(s).X(5);
         }},
        {"10X,I1,1PE10.3,TR3,A",
         [](RecordWriter& w, long long n, double x, const std::string& s) { w.X(10).I(1, n).PE(10, 3, x).TR(3).A(s); }},
        {"T30,I5.2,T1,F4.1,A2", [](RecordWriter& w, long long n, double x,
                                   const std::string& s) { w.T(30).I(5, n, 2).T(1).F(4, 1, x).A(2, s); }},
    };
    // The texts are put between single quotes in the case file, so they must not contain one.
    const std::vector<std::tuple<long long, double, std::string>> compositeValues = {
        {7, 12.345, "abc"}, {-12, -0.35, "Asphalt"}, {123, 1e10, "x"}, {0, 0.0, "long_text_item"}};

    std::ostringstream in;
    std::vector<std::string> expected;
    char buf[64];
    for (const auto& d : realDescs)
        for (double v : realValues) {
            // Seventeen significant digits are enough to bring back exactly the same double, so
            // both sides format the same value.
            std::snprintf(buf, sizeof buf, "%.17g", v);
            in << "R " << d << "\n" << buf << "\n";
            // Label and field are joined by ": " and taken apart later at its first occurrence, so
            // no descriptor or format may contain that pair.
            expected.push_back(d + " of " + buf + ": [" + FormatByDesc(d, v) + "]");
        }
    for (const auto& d : intDescs)
        for (long long v : intValues) {
            // stoi stops at the point, so "I5.3" gives w = 5 here and m = 3 below. Without a point
            // m is -1, meaning that no minimum was asked for.
            const int w = std::stoi(d.substr(1));
            const std::size_t dot = d.find('.');
            const int m = dot == std::string::npos ? -1 : std::stoi(d.substr(dot + 1));
            in << "I " << d << "\n" << v << "\n";
            expected.push_back(d + " of " + std::to_string(v) + ": [" + FormatI(v, w, m) + "]");
        }
    for (const auto& d : textDescs)
        for (const auto& s : textValues) {
            in << "A " << d << "\n" << s << "\n";
            expected.push_back(d + " of " + s + ": [" + FormatA(s, std::stoi(d.substr(1))) + "]");
        }
    for (const auto& c : composites)
        for (const auto& [n, x, s] : compositeValues) {
            std::snprintf(buf, sizeof buf, "%.17g", x);
            in << "C " << c.format << "\n" << n << " " << buf << " '" << s << "'\n";
            // A new writer for each case, so no position or text carries over.
            RecordWriter w;
            c.build(w, n, x, s);
            expected.push_back(std::string(c.format) + " of " + std::to_string(n) + "," + buf + "," + s + ": " +
                               w.Take());
        }
    {
        // The scope closes the file, so all cases are on disk before the Fortran program opens it.
        std::ofstream f(dir + "/cases.txt");
        f << in.str();
    }

    // The single quotes keep paths with blanks in one piece for the shell.
    const std::string compile =
        "'" + gfortran + "' -o '" + dir + "/oracle' '" + dir + "/oracle.f90' > '" + dir + "/log' 2>&1";
    // With a compiler present, a failed build is a test failure and not a reason to skip.
    ASSERT_EQ(std::system(compile.c_str()), 0) << "compiling the oracle failed";
    const std::string run =
        "'" + dir + "/oracle' '" + dir + "/cases.txt' '" + dir + "/out.txt' > '" + dir + "/log' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << "running the oracle failed";

    std::ifstream out(dir + "/out.txt");
    std::string line;
    std::size_t i = 0;
    int mismatches = 0;
    while (std::getline(out, line)) {
        // Guards the index below in case the program wrote more lines than there are cases.
        ASSERT_LT(i, expected.size());
        const std::string& e = expected[i];
        const std::string ours = e.substr(e.find(": ") + 2);
        if (ours != line) {
            ++mismatches;
            // Records the failure and goes on, so that one run shows all the differences, each
            // with its descriptor and value.
            ADD_FAILURE() << e.substr(0, e.find(": ")) << "\n  gfortran: " << line << "\n  ours:     " << ours;
        }
        ++i;
    }
    // Catches the opposite case, output that ends too early, which the loop alone would not
    // notice.
    EXPECT_EQ(i, expected.size());
    EXPECT_EQ(mismatches, 0);

    // rmdir removes only an empty folder, so each file made above has to be in this list.
    for (const char* f : {"/oracle.f90", "/oracle", "/cases.txt", "/out.txt", "/log"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
}

// Reading: gfortran reads the same fixed fields; its values must be ours.
TEST(FtnOracle, FixedReadsMatchGfortran) {
    const std::string gfortran = FindGfortran();
    if (gfortran.empty()) GTEST_SKIP() << "gfortran is not installed";
    char dirTemplate[] = "/tmp/ftnio_oracleXXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    // The program reads d and the field in turn and builds the format F20.d from them. achar(48 +
    // d) gives a single digit, so d must be from 0 to 9. ES25.17 prints 18 significant digits,
    // enough for strtod to restore the same double.
    const char* source = R"(program rd
  implicit none
  character(len=400) :: head, field, inname, outname
  real(8) :: x
  integer :: d
  integer :: ios
  call get_command_argument(1, inname)
  call get_command_argument(2, outname)
  open(10, file=trim(inname), status='old')
  open(11, file=trim(outname), status='replace')
  do
    read(10, '(A)', iostat=ios) head
    if (ios /= 0) exit
    read(head, *) d
    read(10, '(A)') field
    x = 0
    read(field, '(F20.' // achar(48 + d) // ')') x
    write(11, '(ES25.17)') x
  end do
  close(11)
end program
)";
    {
        std::ofstream f(dir + "/rd.f90");
        f << source;
    }
    struct Case {
        const char* field;
        int d;
    };
    // Only the first twenty columns of a field reach F20. The long value of pi has 22, but the two
    // digits lost are too small to change the double, so both sides still agree.
    const std::vector<Case> cases = {{"12345", 2},
                                     {"  12345 ", 3},
                                     {"1 2 3", 0},
                                     {"12.5", 3},
                                     {"5", 0},
                                     {"", 2},
                                     {"2e+006", 0},
                                     {"1.5+3", 0},
                                     {"1.5d2", 0},
                                     {"123e2", 3},
                                     {"-.5", 0},
                                     {"0.1", 0},
                                     {"3.14159265358979323846", 0},
                                     {"1e-30", 5},
                                     {"-7", 4},
                                     {"  .0001 ", 0},
                                     {"987654321", 9}};
    {
        std::ofstream f(dir + "/cases.txt");
        for (const auto& c : cases) f << c.d << "\n" << c.field << "\n";
    }
    ASSERT_EQ(std::system(("'" + gfortran + "' -o '" + dir + "/rd' '" + dir + "/rd.f90' > /dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system(("'" + dir + "/rd' '" + dir + "/cases.txt' '" + dir + "/out.txt'").c_str()), 0);
    std::ifstream out(dir + "/out.txt");
    std::string line;
    std::size_t i = 0;
    // The second condition keeps extra output lines from indexing past the cases. Too few lines
    // are caught by the count after the loop.
    while (std::getline(out, line) && i < cases.size()) {
        const double theirs = std::strtod(line.c_str(), nullptr);
        // Exact equality: both readers must round to the same double, with no tolerance.
        EXPECT_EQ(ParseFixedReal(cases[i].field, cases[i].d), theirs) << '"' << cases[i].field << "\" d=" << cases[i].d;
        ++i;
    }
    EXPECT_EQ(i, cases.size());
    for (const char* f : {"/rd.f90", "/rd", "/cases.txt", "/out.txt"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
}

}  // namespace

namespace {

// Free-form reads: gfortran reads the same statements from the same file.
TEST(FtnOracle, ListReadsMatchGfortran) {
    const std::string gfortran = FindGfortran();
    if (gfortran.empty()) GTEST_SKIP() << "gfortran is not installed";
    char dirTemplate[] = "/tmp/ftnio_oracleXXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    // All four items are set before each read, so the output shows which ones a null or a slash
    // left alone. The loop ends at the first read that fails, at the end of the input or earlier.
    const char* source = R"(program lst
  implicit none
  character(len=400) :: inname, outname
  integer :: n, ios
  real(8) :: x, y
  character(len=20) :: s
  call get_command_argument(1, inname)
  call get_command_argument(2, outname)
  open(10, file=trim(inname), status='old')
  open(11, file=trim(outname), status='replace')
  do
    n = -1; x = -1; y = -1; s = 'init'
    read(10, *, iostat=ios) n, x, y, s
    if (ios /= 0) exit
    write(11, '(I0,1X,ES25.17,1X,ES25.17,1X,"[",A,"]")') n, x, y, trim(s)
  end do
  close(11)
end program
)";
    {
        std::ofstream f(dir + "/lst.f90");
        f << source;
    }
    // Each statement reads an integer, two reals and a text; several span
    // records, and what follows the last value used on a record is skipped.
    const std::string input =
        "1 2.5 3e2 abc\n"
        "7,,4.5 'q r'\n"
        "5 2*5 / junk\n"
        "3\n\n 4.0\r\n5 word extra\n"
        ",1.5,2.5,x\n"
        "4 1.5d1 2.5+1 'it''s'\n"
        "9 3*\n"
        "5 1 2 \"dq\"\n"
        "6 , 7 , 8 , z\n"
        "1 2 3 'two\nlines'\n"
        "-2 -.5e-3 +7. a/b\n"
        "1 2*1.5, 'c'\n"
        "4 1 /\n";
    {
        // Binary mode keeps the "\r\n" in the input as it is, so both readers get the same bytes.
        std::ofstream f(dir + "/in.txt", std::ios::binary);
        f << input;
    }
    ASSERT_EQ(std::system(("'" + gfortran + "' -o '" + dir + "/lst' '" + dir + "/lst.f90' > /dev/null 2>&1").c_str()),
              0);
    ASSERT_EQ(std::system(("'" + dir + "/lst' '" + dir + "/in.txt' '" + dir + "/out.txt'").c_str()), 0);

    // Our reader takes the same text from memory. One List call per output line keeps the two in
    // step; if one side used up a record more or less, the later lines would differ as well.
    auto reader = RecordReader::FromText(input, "in.txt");
    std::ifstream out(dir + "/out.txt");
    std::string line;
    int statements = 0;
    while (std::getline(out, line)) {
        // These must be the same starting values as in the Fortran program. In "7,,4.5 'q r'" x is
        // a null, so both sides have to report -1 for it.
        int n = -1;
        double x = -1, y = -1;
        std::string s = "init";
        reader->List().Read(n, x, y, s);
        char ours[200];
        // Used only in the failure message for the text below.
        std::snprintf(ours, sizeof ours, "%d %25.17E %25.17E [%s]", n, x, y, s.c_str());
        // Compare values, not printed forms; the text is all from '['.
        std::istringstream theirs(line);
        int tn = 0;
        double tx = 0, ty = 0;
        theirs >> tn >> tx >> ty;
        // The text may contain blanks, as in [q r], so it is cut out by its bracket and not read
        // with >>.
        const std::string ts = line.substr(line.find('['));
        EXPECT_EQ(n, tn) << line;
        EXPECT_EQ(x, tx) << line;
        EXPECT_EQ(y, ty) << line;
        EXPECT_EQ("[" + s + "]", ts) << line << " / ours: " << ours;
        ++statements;
    }
    // The input holds 13 statements, several of them longer than one record. The count fails if
    // the Fortran program stopped early on an error, which would otherwise look like a shorter but
    // matching run.
    EXPECT_EQ(statements, 13);
    std::string rest;
    EXPECT_FALSE(reader->Next(rest));  // both reached the end together
    for (const char* f : {"/lst.f90", "/lst", "/in.txt", "/out.txt"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
}

}  // namespace
