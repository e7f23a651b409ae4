// The table compiler: every table text file of the sample disc's sources compiles into a
// binary table file that loads as the same table, dumps read back, and a compiled file works
// from a pak archive as the game opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Console/Host/Options.h"
#include "Game/Code/AI/PokerTexts.h"
#include "Script/ScriptFile.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "System/File/PakManager.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/PakPacker/PakWriter.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const u32 kHeapTemp = 0x50309E3C;  // "HeapTemp"

// Disc fixture for the compiler tests. Compiled files are written through HostPath and read back
// by name from the mounted test directory, while LoadText mounts a source's own directory for one
// load and then puts the test directory back, so names in later loads resolve against m_sRoot
// again.
class CTableCompilerTest : public CDiscTest {
 protected:
  // The text file at a host path, loaded as the game loads it.
  bool LoadText(const std::filesystem::path& path, CTable& cTable) {
    // The loader gets a bare file name, so the file's directory has to be the mounted one. EXPECT
    // is used since an ASSERT cannot return from a bool function, and going on lets the remount
    // below run.
    EXPECT_TRUE(MountHostDirectory(path.parent_path().string()));
    const bool bLoaded = CTableTextLoader().LoadFromFile(path.filename().c_str(), cTable, false);
    // Runs whether or not the load succeeded, which is why the result is kept in bLoaded first.
    // Without it the following LoadBinary would look in the source's directory.
    EXPECT_TRUE(MountHostDirectory(m_sRoot));
    return bLoaded;
  }
  // A binary table file of this test's disc.
  bool LoadBinary(const std::string& name, CTable& cTable) { return LoadTableFromFile(name.c_str(), &cTable); }
};

// Loads each source twice, once as text and once through its compiled file, and compares the two
// tables, so a value that the compiler drops or alters shows up under the file's name.
TEST_F(CTableCompilerTest, EveryFileOfTheDiscSourcesCompilesToAnEqualTable) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VORN_SOURCE_DIR) + "/Data")) {
    if (entry.is_regular_file() && entry.path().extension() == ".vqs") {
      files.push_back(entry.path());
    }
  }
  // With no files the loop below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    std::string error;
    // Each source overwrites the same out.vqb. The ASSERT stops the test on a failed compile, so
    // the output of the previous source is not compared with this one.
    ASSERT_TRUE(CompileTableFile(file.string(), HostPath("out.vqb"), error, gCheckPokerTextFormats))
        << file << ": " << error;
    CTable cText;
    ASSERT_TRUE(LoadText(file, cText)) << file;
    CTable cBinary;
    ASSERT_TRUE(LoadBinary("out.vqb", cBinary)) << file;
    std::string difference;
    // A difference is only an EXPECT, so one run lists every file whose tables differ.
    EXPECT_TRUE(TablesEqual(cText, cBinary, &difference)) << file << ": " << difference;
  }
}

// Compiles one faulty poker text at a time with the format check passed in, and looks for a
// message that names both the text and the conversion at fault.
TEST_F(CTableCompilerTest, AFormatThatDoesNotTakeItsArgumentsIsRefusedByName) {
  struct SCase {
    const char* m_pSource;
    const char* m_pNamed;
  };
  // The cases cover a wrong type, a conversion too few, one too many, a conversion with a
  // precision, and a width taken from an argument. In the first, "%d" is accepted and the
  // complaint falls on the "%s" after the slash.
  const SCase cases[] = {
      {"StrPokerBlindIncrease = \"Blinds %d/%s\";", "StrPokerBlindIncrease has an integer expected at \"%s\""},
      {"StrPokerLimitIncrease = \"%sLimits %d\";", "StrPokerLimitIncrease has a missing conversion \"%d\""},
      {"StrPokerHandNumber = \"Hand %d of %d\";", "StrPokerHandNumber has the extra conversion \"%d\""},
      {"StrPokerPlace = \"%5.2f%s\";", "StrPokerPlace has the conversion \"%5.2f\""},
      {"StrPokerAnteIncrease = \"%s%*d\";", "StrPokerAnteIncrease has the conversion \"%*\""},
  };
  for (const SCase& c : cases) {
    WriteDisc("bad.vqs", c.m_pSource);
    std::string error;
    EXPECT_FALSE(CompileTableFile(HostPath("bad.vqs"), HostPath("bad.vqb"), error, gCheckPokerTextFormats))
        << c.m_pSource;
    // Searched for as a part of the message, so wording around the named text and conversion may
    // change without breaking the test.
    EXPECT_NE(error.find(c.m_pNamed), std::string::npos) << error;
  }
  // Formats that take their arguments, "%%" and plain texts compile.
  WriteDisc("good.vqs",
            "StrPokerPlace = \"%-3d%s %%\"; StrPokerRoundNumber = \"Round %02d\"; StrPokerFirstRound = \"%s\";");
  std::string error;
  // Flags and widths such as "%-3d" and "%02d" are accepted, in contrast to the "%5.2f" refused
  // above for the same StrPokerPlace.
  EXPECT_TRUE(CompileTableFile(HostPath("good.vqs"), HostPath("good.vqb"), error, gCheckPokerTextFormats)) << error;
}

// Goes from text to binary and back to text, then loads both texts and compares the tables. Layout
// and spelling of the dump may differ from the source as long as the values agree.
TEST_F(CTableCompilerTest, DumpsReadBackAsTheSameTable) {
  // The source mixes the kinds of value a dump has to write: negative and fractional numbers, a
  // flag, a bare name, vectors of two and four parts, escaped quotes and a tab, nested and empty
  // tables and arrays, and raw ids as key and as value.
  WriteDisc("in.vqs",
            "count = -3; ratio = 0.25; flag = true; state = Waiting;\n"
            "place = <1, -2.5>; tint = <1, 0.5, 0.25, 1>;\n"
            "text = \"a \\\"quoted\\\" [word]\\tand tab\";\n"
            "screens = { menu = { file = \"Shell/Menu.vqs\"; order = [1, 2, [ ], { }]; }; };\n"
            "SYSID_7B4CC4C4 = { SYSID_3FECE84F = [SYSID_A2A0FA4F]; };\n");
  std::string error;
  ASSERT_TRUE(CompileTableFile(HostPath("in.vqs"), HostPath("in.vqb"), error)) << error;
  ASSERT_TRUE(DumpTableFile(HostPath("in.vqb"), HostPath("dump.vqs"), error)) << error;
  EXPECT_NE(ReadDisc("dump.vqs").find("state = Waiting;"), std::string::npos) << "names come back as text\n"
                                                                              << ReadDisc("dump.vqs");
  EXPECT_NE(ReadDisc("dump.vqs").find("SYSID_7B4CC4C4 = "), std::string::npos) << "ids without names stay raw\n"
                                                                              << ReadDisc("dump.vqs");
  CTable cOriginal;
  ASSERT_TRUE(LoadText(HostPath("in.vqs"), cOriginal));
  CTable cDumped;
  // The dump has to be valid source for the same text loader. On failure the whole dump is
  // printed, since the fault is in its text.
  ASSERT_TRUE(LoadText(HostPath("dump.vqs"), cDumped)) << ReadDisc("dump.vqs");
  std::string difference;
  EXPECT_TRUE(TablesEqual(cOriginal, cDumped, &difference)) << difference << "\n" << ReadDisc("dump.vqs");
}

// Takes the compiler through a syntax error, a missing source and an output path that cannot be
// created, and the dumper through a file that is not a table. Each must return false.
TEST_F(CTableCompilerTest, FailuresAreReported) {
  WriteDisc("bad.vqs", "a = 1;\nb = ;\n");
  std::string error;
  EXPECT_FALSE(CompileTableFile(HostPath("bad.vqs"), HostPath("bad.vqb"), error));
  EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
  // A source that fails to load must not leave an output file behind that could be taken for a
  // compiled table.
  EXPECT_FALSE(std::filesystem::exists(HostPath("bad.vqb")));
  EXPECT_FALSE(CompileTableFile(HostPath("missing.vqs"), HostPath("x.vqb"), error));
  WriteDisc("good.vqs", "a = 1;");
  // The source is valid here, so the missing output directory is what makes the call fail.
  EXPECT_FALSE(CompileTableFile(HostPath("good.vqs"), HostPath("no/such/dir/x.vqb"), error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  WriteDisc("notriff.vqb", "text");
  EXPECT_FALSE(DumpTableFile(HostPath("notriff.vqb"), HostPath("x.vqs"), error));
}

// Compiles while the disc option names a folder that does not exist, and requires both success and
// an empty stderr.
TEST_F(CTableCompilerTest, ACompileBeforeTheDefaultDiscIsBuiltSaysNothing) {
  WriteDisc("good.vqs", "a = 1;");
  // A tool starts on the program's default disc folder, which the disc build makes last.
  HostGetOptions().disc = HostPath("disc-not-built-yet");
  std::string error;
  // Capturing has to end before any check that could leave the test, so the result is kept in
  // bCompiled and examined after the captured text is fetched.
  testing::internal::CaptureStderr();
  const bool bCompiled = CompileTableFile(HostPath("good.vqs"), HostPath("good.vqb"), error);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(MountHostDirectory(m_sRoot));
  EXPECT_TRUE(bCompiled) << error;
  // Even a harmless warning fails this, although the compile itself succeeded.
  EXPECT_EQ(said, "");
}

// Follows one table from source to compiled bytes, into a pak, and through LoadScriptBinary into
// the global table, where its value is read.
TEST_F(CTableCompilerTest, ACompiledFileLoadsFromThePakAsTheGameLoadsIt) {
  WriteDisc("src/Globals.vqs", "DiscBuildCheck = { Seats = 9; };");
  std::string error;
  ASSERT_TRUE(CompileTableFile(HostPath("src/Globals.vqs"), HostPath("src/Globals.vqb"), error)) << error;
  const std::string compiled = ReadDisc("src/Globals.vqb");
  CPakWriter cWriter;
  // The name in the pak differs from the loose file's src/Globals.vqb, so loading
  // Shell/Globals.vqb cannot be satisfied by the file the compiler wrote.
  ASSERT_TRUE(cWriter.AddFile("Shell/Globals.vqb", std::vector<u8>(compiled.begin(), compiled.end()), true));
  ASSERT_TRUE(cWriter.WriteFile(HostPath("DATA.PAK"), error)) << error;
  ASSERT_TRUE(PAK->OpenPak("DATA.PAK", false, nullptr, 0));
  // An EXPECT, so that ClosePak is still reached when the load fails.
  EXPECT_TRUE(LoadScriptBinary("Shell/Globals.vqb", kHeapTemp));
  PAK->ClosePak("DATA.PAK");
  CTable* pCheck = CTable::s_pGlobalTable->GetTable(CStringToID("DiscBuildCheck"), false);
  ASSERT_NE(pCheck, nullptr);
  EXPECT_EQ(pCheck->GetInteger(CStringToID("Seats"), true), 9);
  // The global table outlives this test, so the entry is removed to keep it from being seen by
  // later ones.
  CTable::s_pGlobalTable->Delete(CStringToID("DiscBuildCheck"));
}
}  // namespace
