// FWD definition files and the registration of a new FWD type: the profile
// entries written, the plug-in copied into the installation folder, files.log,
// and every refusal.
#include "app/backcalc/imports/fwd_type_registry.h"
#include "app/core/model/station_data.h"
#include "platform/dynlib.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using zk::bk::fwd::DfnRead;
using zk::bk::fwd::FwdDefinition;
using zk_fwd_test::FwdScratch;

struct DfnCase {
    const char* what;
    const char* text;
    DfnRead result;
    const char* type;
    const char* dll;
    const char* extension;
};

TEST(FwdDefinitionFile, ReadsThreeValues) {
    const DfnCase cases[] = {
        {"comments, blanks and a trailing comment", "! made by hand\n\n   My FWD   \nMYFWD.DLL !the plug-in\n*.myf\n",
         DfnRead::Ok, "My FWD", "MYFWD.DLL", "*.myf"},
        {"CR LF lines", "! x\r\nType A\r\nA.DLL\r\n*.a\r\n", DfnRead::Ok, "Type A", "A.DLL", "*.a"},
        {"first line trimmed before the comment test", "   ! still a comment\nT\nD.DLL\n*.d", DfnRead::Ok, "T", "D.DLL",
         "*.d"},
        {"cut before the last '!'", "Name ! a ! b\nX.DLL\t!\n*.x !\n", DfnRead::Ok, "Name ! a", "X.DLL", "*.x"},
        {"later lines are tested as read", "T\n   \n*.t\n", DfnRead::Ok, "T", "", "*.t"},
        {"leading blanks of later lines stay", "T\n  D.DLL\n *.t\n", DfnRead::Ok, "T", "  D.DLL", " *.t"},
        {"lines after the third are not read", "T\nD.DLL\n*.t\nmore\n", DfnRead::Ok, "T", "D.DLL", "*.t"},
        {"empty file", "", DfnRead::NoType, "", "", ""},
        {"only comments", "!a\n\n  \n!b\n", DfnRead::NoType, "", "", ""},
        {"one value", "T\n! no more\n", DfnRead::NoDll, "", "", ""},
        {"two values", "T\nD.DLL\n\n", DfnRead::NoExtension, "", "", ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        FwdDefinition def;
        EXPECT_EQ(zk::bk::fwd::ReadFwdDefinition(in, def), c.result) << c.what;
        if (c.result != DfnRead::Ok) continue;
        EXPECT_EQ(def.type, c.type) << c.what;
        EXPECT_EQ(def.dll, c.dll) << c.what;
        EXPECT_EQ(def.extension, c.extension) << c.what;
    }
}

class FwdRegistry : public FwdScratch {
protected:
    // A definition file with a plug-in file beside it.
    std::string Dfn(const std::string& text, const std::string& pluginFile = "myfwd.so",
                    const std::string& pluginBytes = "plug-in bytes") {
        const std::string dir = scratch.MakeDir("vendor");
        if (!pluginFile.empty()) scratch.Write("vendor/" + pluginFile, pluginBytes);
        return scratch.Write("vendor/new.dfn", text);
    }
    std::string Profile() const { return zk::test::ReadFile(profile.Path()); }
};

TEST_F(FwdRegistry, RegistersTheTypeWithItsEntriesExactly) {
    scratch.Write("install/files.log", "zelkor\ntorv.so\n");
    const std::string dfn = Dfn("! made by hand\n\n   My FWD   \nMYFWD.DLL !the plug-in\n*.myf\n");
    zk::MessageRecorder messages;
    ASSERT_TRUE(zk::bk::fwd::RegisterFwdType(dfn, env));
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    // From an empty profile: the count and both built-in entries are
    // written on first reading, then the new entry at index 2.
    EXPECT_EQ(Profile(),
              "[FWD_Type]\n"
              "No_Of_FWD=3\n"
              "FWDTYPE_0=Torv FWD\n"
              "FWDDLL_0=TORV.DLL\n"
              "FWDEXTENSION_0=*.fwd\n"
              "FWDTYPE_1=User Created ASCII\n"
              "FWDDLL_1=ASCII.DLL\n"
              "FWDEXTENSION_1=*.fwd\n"
              "FWDTYPE_2=My FWD\n"
              "FWDDLL_2=MYFWD.DLL\n"
              "FWDEXTENSION_2=*.myf\n");
    EXPECT_EQ(zk::test::ReadFile(install + "/myfwd.so"), "plug-in bytes");
    EXPECT_EQ(zk::test::ReadFile(install + "/files.log"), "zelkor\ntorv.so\nmyfwd.so\n");
}

TEST_F(FwdRegistry, ARegisteredTypeImportsThroughItsCopiedPlugin) {
    // The scripted test plug-in, registered under a name of its own.
    const std::string bytes = zk::test::ReadFile(zk_fwd_test::TestPluginDir() + "/scripted.so");
    ASSERT_FALSE(bytes.empty());
    const std::string dfn = Dfn("Vendor FWD\nVENDOR.DLL\n*.vnd\n", "vendor.so", bytes);
    zk::MessageRecorder messages;
    ASSERT_TRUE(zk::bk::fwd::RegisterFwdType(dfn, env));
    env.searchDirs = {install};  // only the installation folder
    CStationData s;
    s.m_fwdType = "Vendor FWD";
    s.SetSensorCount(6);
    s.m_fwdFilePath = scratch.Write("data.vnd", "sensors 6\nstations 3\ntarget 9000\n");
    EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    EXPECT_EQ(s.GetStationCount(), 3);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

TEST_F(FwdRegistry, RefusalsRegisterNothing) {
    AddType("Old FWD", "OLDFWD.DLL");
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"two significant lines", "! x\nMy FWD\nMYFWD.DLL\n", zk::bk::fwd::kNoExtensionInDfn},
        {"one line", "My FWD\n", zk::bk::fwd::kNoDllInDfn},
        {"nothing", "! nothing\n", zk::bk::fwd::kNoTypeInDfn},
        {"type known", "Torv FWD\nMYFWD.DLL\n*.x\n", zk::bk::fwd::kTypeExists},
        {"added type known", "Old FWD\nMYFWD.DLL\n*.x\n", zk::bk::fwd::kTypeExists},
        {"plug-in known", "My FWD\nTORV.DLL\n*.x\n", zk::bk::fwd::kDllExists},
        {"plug-in known in other case", "My FWD\nTorv.dll\n*.x\n", zk::bk::fwd::kDllExists},
        {"plug-in known by its shared object", "My FWD\noldfwd.so\n*.x\n", zk::bk::fwd::kDllExists},
        {"plug-in missing", "My FWD\nNOTTHERE.DLL\n*.x\n",
         zk::bk::fwd::CannotCopyText("NOTTHERE.DLL") + "\n\nNeither\n" + scratch.File("vendor/NOTTHERE.DLL") +
             "\nnor\n" + scratch.File("vendor/notthere.so") + "\nis there."},
        {"plug-in missing, named as loaded", "My FWD\nnotthere.so\n*.x\n",
         zk::bk::fwd::CannotCopyText("notthere.so") + "\n\n" + scratch.File("vendor/notthere.so") + "\nis not there."},
        {"a path, not a name", "My FWD\n../myfwd.DLL\n*.x\n", zk::bk::fwd::CannotCopyText("../myfwd.DLL")},
        {"empty plug-in name", "My FWD\n !\n*.x\n", zk::bk::fwd::CannotCopyText("")},
    };
    for (const auto& c : cases) {
        const std::string dfn = Dfn(c.text);
        const std::string before = Profile();
        zk::MessageRecorder messages;
        messages.Expect(c.message, "Run time error");
        EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(dfn, env)) << c.what;
        messages.Verify();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(Profile(), before) << c.what;
        EXPECT_FALSE(zk::test::FileExists(install + "/myfwd.so")) << c.what;
        EXPECT_FALSE(zk::test::FileExists(install + "/files.log")) << c.what;
        EXPECT_FALSE(zk::test::FileExists(scratch.File("myfwd.so"))) << c.what;
    }
}

// A plug-in name that begins with a blank registered (its file beside the
// definition file had the blank too) but was loaded by the name without it,
// so the type could never import. A name holding a NUL was refused in a
// message cut off at the NUL. Both are refused, the name shown whole.
TEST_F(FwdRegistry, NamesWithALeadingBlankOrAControlCharacterAreRefusedWhole) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string plugin;  // the file beside the definition file
        std::string message;
    };
    const std::string blank = "\nbegins with a blank: the plug-in could never be loaded by that name.";
    const std::string control = "\nholds a control character, which no name can hold.";
    const Case cases[] = {
        {"My FWD\n MYFWD.DLL\n*.x\n", " myfwd.so",
         "The FWD DLL filename specified in the definition file, \" MYFWD.DLL\"," + blank},
        {"My FWD\n\tmyfwd.so\n*.x\n", "\tmyfwd.so",
         "The FWD DLL filename specified in the definition file, \"\\x09myfwd.so\"," + control},
        {"My FWD\nMY\0FWD.DLL\n*.x\n"s, "myfwd.so",
         "The FWD DLL filename specified in the definition file, \"MY\\0FWD.DLL\"," + control},
        {"My FWD\nMY\x01" "FWD.DLL\n*.x\n", "myfwd.so",
         "The FWD DLL filename specified in the definition file, \"MY\\x01FWD.DLL\"," + control},
        {"My\0FWD\nMYFWD.DLL\n*.x\n"s, "myfwd.so",
         "The FWD type specified in the definition file, \"My\\0FWD\"," + control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string dfn = Dfn(c.text, c.plugin);
        const std::string before = Profile();
        zk::MessageRecorder messages;
        messages.Expect(c.message, "Run time error");
        EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(dfn, env));
        messages.Verify();
        EXPECT_EQ(messages.Last().text.find('\0'), std::string::npos);
        EXPECT_EQ(Profile(), before);
        EXPECT_FALSE(zk::test::FileExists(install + "/" + c.plugin));
        EXPECT_FALSE(zk::test::FileExists(install + "/files.log"));
    }
}

// A plug-in never takes the name of a file of the installation: the names
// its lists hold (the build's own files.dat among them) and any file already
// in one of its folders stay as they are.
TEST_F(FwdRegistry, ThePluginNeverTakesTheNameOfAFileOfTheInstallation) {
    scratch.Write("install/files.dat", "zelkor\nchevron.so\nradixa.so\ndrivers/win3.so\n");
    scratch.Write("install/files.log", "zelkor\nold.so\n");
    scratch.Write("install/chevron.so", "the installation's chevron");
    scratch.Write("install/custom.so", "a library put here by hand");
    profile.GetNoOfFWD();  // the registry as the registration finds it
    profile.GetFWDType(0);
    profile.GetFWDType(1);
    struct Case {
        const char* what;
        const char* dll;
        std::string message;
    };
    const Case cases[] = {
        {"the layered-elastic library", "CHEVRON.DLL", zk::bk::fwd::InstallationFileText("CHEVRON.DLL", "chevron.so")},
        {"as it is loaded", "chevron.so", zk::bk::fwd::InstallationFileText("chevron.so", "chevron.so")},
        {"in another case", "Radixa.Dll", zk::bk::fwd::InstallationFileText("Radixa.Dll", "radixa.so")},
        {"listed as installed", "OLD.DLL", zk::bk::fwd::InstallationFileText("OLD.DLL", "old.so")},
        {"a file no list names", "CUSTOM.DLL",
         zk::bk::fwd::CannotCopyText("CUSTOM.DLL") + "\n\n" + install + "/custom.so" + zk::bk::fwd::kNotReplaced},
    };
    for (const auto& c : cases) {
        // The definition file's plug-in lies beside it under the name it is loaded by.
        const std::string dfn =
            Dfn(std::string("Evil FWD\n") + c.dll + "\n*.x\n", zk::MapLibraryName(c.dll), "the definition file's code");
        const std::string before = Profile();
        zk::MessageRecorder messages;
        messages.Expect(c.message, "Run time error");
        EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(dfn, env)) << c.what;
        messages.Verify();
        EXPECT_EQ(Profile(), before) << c.what;
    }
    EXPECT_EQ(zk::test::ReadFile(install + "/chevron.so"), "the installation's chevron");
    EXPECT_EQ(zk::test::ReadFile(install + "/custom.so"), "a library put here by hand");
    EXPECT_FALSE(zk::test::FileExists(install + "/radixa.so"));
    EXPECT_FALSE(zk::test::FileExists(install + "/old.so"));
    EXPECT_EQ(zk::test::ReadFile(install + "/files.log"), "zelkor\nold.so\n");

    // The program's own folder lists its libraries in files.dat too: a
    // plug-in named after one of them would be shadowed by it, or shadow it.
    const std::string built = zk::test::ReadFile(std::string(ZELKOR_BIN_DIR) + "/files.dat");
    ASSERT_NE(built.find("chevron.so\n"), std::string::npos);
    std::remove((install + "/files.dat").c_str());
    std::remove((install + "/chevron.so").c_str());
    const std::string dfn = Dfn("Evil FWD\nChevron.DLL\n*.x\n", "chevron.so", "the definition file's code");
    zk::MessageRecorder messages;
    messages.Expect(zk::bk::fwd::InstallationFileText("Chevron.DLL", "chevron.so"), "Run time error");
    EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(dfn, env));
    messages.Verify();
    EXPECT_FALSE(zk::test::FileExists(install + "/chevron.so"));
}

// The plug-in is found beside its definition file under the name the file
// gives; under the name it is loaded by only when there is none such.
TEST_F(FwdRegistry, ThePluginIsTakenUnderTheNameTheDefinitionFileGives) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> beside;  // file, bytes
        std::string copied;
    };
    const Case cases[] = {
        {"as named", {{"MYFWD.DLL", "named"}}, "named"},
        {"as loaded", {{"myfwd.so", "loaded"}}, "loaded"},
        {"both: as named", {{"MYFWD.DLL", "named"}, {"myfwd.so", "loaded"}}, "named"},
    };
    for (const auto& c : cases) {
        zk::test::ScratchDir where;
        FwdPluginEnvironment e = env;
        e.exeDirectory = where.MakeDir("install");
        e.searchDirs = {e.exeDirectory};
        for (const auto& [name, bytes] : c.beside) where.Write("vendor/" + name, bytes);
        const std::string dfn = where.Write("vendor/my.dfn", "My FWD " + std::string(c.what) + "\nMYFWD.DLL\n*.x\n");
        zk::MessageRecorder messages;
        EXPECT_TRUE(zk::bk::fwd::RegisterFwdType(dfn, e)) << c.what << messages.Describe();
        EXPECT_EQ(zk::test::ReadFile(e.exeDirectory + "/myfwd.so"), c.copied) << c.what;
        EXPECT_FALSE(zk::test::FileExists(e.exeDirectory + "/MYFWD.DLL")) << c.what;
        profile.SetNoOfFWD(2);  // the next case registers the plug-in again
    }
}

TEST_F(FwdRegistry, UnreadableDefinitionFileAndNoInstallationFolder) {
    {
        zk::MessageRecorder messages;
        messages.Expect("Unable to open file", "Run time error");
        EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(scratch.File("none.dfn"), env));
    }
    const std::string dfn = Dfn("My FWD\nMYFWD.DLL\n*.x\n");
    env.exeDirectory.clear();
    profile.GetNoOfFWD();  // the registry as the registration finds it
    profile.GetFWDType(0);
    profile.GetFWDType(1);
    const std::string before = Profile();
    zk::MessageRecorder messages;
    messages.Expect("Unable to obtain the system directory.", "Run time error");
    EXPECT_FALSE(zk::bk::fwd::RegisterFwdType(dfn, env));
    EXPECT_EQ(Profile(), before);
}

TEST_F(FwdRegistry, AFilesLogThatCannotBeOpenedIsPassedOverSilently) {
    scratch.MakeDir("install/files.log");  // a folder: cannot be opened for appending
    const std::string dfn = Dfn("My FWD\nMYFWD.DLL\n*.x\n");
    zk::MessageRecorder messages;
    EXPECT_TRUE(zk::bk::fwd::RegisterFwdType(dfn, env));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(profile.GetNoOfFWD(), 3);
    EXPECT_EQ(profile.GetFWDType(2), "My FWD");
}

}  // namespace
