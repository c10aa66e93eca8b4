/*
 * Hands single record lines to CheckRecordLine and checks which it refuses, with what reason, and
 * what it reads from those it accepts. One table holds refused lines with a part of the expected
 * message, the other accepted lines with their record type. Small builders make lines and names of
 * an exact length, so that limits are tried on both sides: 255 against 256 units for a line, 31
 * against 32 for a name. The two tests at the end look at field values and at characters that take
 * two units.
 */
#include "skin/generator/record_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "skin/generator/tests/case_name.h"

namespace {

using skingen::CheckRecordLine;
using skingen::RecordType;

// A LANGUAGE record whose whole line is exactly `units` UTF-16 units long, its text made of `fill`
// (one unit each).
std::string LanguageLineOfUnits(size_t units, const std::string& fill = "a") {
  // The head is 48 units and the tail 2, so a 256-unit line gets 206 pieces of fill. The loop
  // counts pieces, not bytes: with a two-byte Cyrillic letter the same line is 462 bytes long but
  // still 256 units. Asking for fewer than 50 units still gives the 50 of head and tail.
  const std::string head = "<Type=LANGUAGE TextId=Long TextFont=Tahoma Text=";
  const std::string tail = "/>";
  std::string line = head;
  for (size_t i = head.size() + tail.size(); i < units; ++i) line += fill;
  return line + tail;
}

// Around the name stand 17 units before and 2 after, so a 32-unit name makes a line of 51 units.
// That is far below the line limit, which leaves the name's own limit as the one being tried.
std::string ImageLineWithName(size_t nameUnits) { return "<Type=IMAGE Name=" + std::string(nameUnits, 'n') + "/>"; }

// `line` is a std::string because some rows build theirs with the helpers above.
struct Refused {
  const char* what;
  std::string line;
  const char* because;  // a part of the fault's message
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.what; }

class RecordRefusedTest : public ::testing::TestWithParam<Refused> {};

// Checks the message as well as the refusal, so a line turned down for some other reason still
// fails its row.
TEST_P(RecordRefusedTest, NamesWhyTheReaderWouldLoseOrMisreadIt) {
  std::string fault;
  EXPECT_FALSE(CheckRecordLine(GetParam().line, &fault).has_value()) << GetParam().line;
  EXPECT_NE(fault.find(GetParam().because), std::string::npos) << "fault: " << fault;
}

// Some rows look right at first sight. "<Type=IMAGE Name=a/>b/>" starts and ends as it should but
// closes once too early. STARTSECTION begins with a real keyword and must still be unknown. The
// second flag name is too long while the first is fine, which shows that the limit is not applied
// to the first name alone. A colour of 300 would become 44 in one byte. "Location=1,2" before
// "Name=a" has both fields, but their order counts.
INSTANTIATE_TEST_SUITE_P(
    BadLines, RecordRefusedTest,
    ::testing::Values(
        // Lines the reader skips as comments, shifting every later entry.
        Refused{"semicolon in a text", "<Type=LANGUAGE TextId=Hint TextFont=Tahoma Text=Stop;_go/>", "\";\""},
        Refused{"semicolon after the record", "<END/> ; the end", "\";\""},
        Refused{"comment opener in a name", "<Type=IMAGE Name=a<!b/>", "\"<!\""},
        Refused{"comment opener in a text", "<Type=LANGUAGE TextId=Hint TextFont=Tahoma Text=<!--/>", "\"<!\""},
        // The reader's 255-unit line buffer.
        Refused{"256-unit record", LanguageLineOfUnits(256), "256 UTF-16 units"},
        Refused{"256 units of Cyrillic (more bytes, counted in units)", LanguageLineOfUnits(256, "Я"),
                "256 UTF-16 units"},
        // 31-unit names and ids.
        Refused{"32-unit image name", ImageLineWithName(32), "at most 31"},
        Refused{"32-unit text id", "<Type=LANGUAGE TextId=" + std::string(32, 'i') + " TextFont=Tahoma Text=x/>",
                "at most 31"},
        Refused{"32-unit font", "<Type=LANGUAGE TextId=x TextFont=" + std::string(32, 'f') + " Text=x/>", "at most 31"},
        Refused{"32-unit second flag name", "<Type=FLAG Name0=a Name1=" + std::string(32, 'n') + " Location=1,2/>",
                "at most 31"},
        // The shape of a record.
        Refused{"no closing", "<Type=IMAGE Name=a", "from \"<\" to \"/>\""},
        Refused{"text after the record", "<Type=IMAGE Name=a/> trailing", "from \"<\" to \"/>\""},
        Refused{"closing inside", "<Type=IMAGE Name=a/>b/>", "end it early"},
        Refused{"tab between words", "<Type=ICON Name=a\tLocation=1,2/>", "tab"},
        Refused{"empty record", "<   />", "empty"},
        // Types and fields, which the reader reads by position.
        Refused{"unknown type", "<Type=PICTURE Name=a/>", "unknown record type"},
        Refused{"keyword the reader would take as a prefix", "<STARTSECTION/>", "unknown record type"},
        Refused{"keyword in the wrong case", "<type=IMAGE Name=a/>", "unknown record type"},
        Refused{"fields out of order", "<Type=ICON Location=1,2 Name=a/>", "should be Name="},
        Refused{"field missing", "<Type=FLAG Name0=a Location=1,2/>", "Name0= Name1= Location= in this order"},
        Refused{"extra field", "<Type=IMAGE Name=a Location=1,2/>", "the record has 2 further words"},
        Refused{"words after START", "<START Name=a/>", "takes no further words"},
        Refused{"location of one number", "<Type=ICON Name=a Location=12/>", "two decimal numbers"},
        Refused{"location with letters", "<Type=ICON Name=a Location=1,2px/>", "two decimal numbers"},
        Refused{"colour above 255 (the reader would keep 300 modulo 256)",
                "<Type=TEXT TextId=t Location=1,2 TextColor0=300,0,0 TextColor1=0,0,0 FontSize=20 Weight=400/>",
                "0..255"},
        Refused{"colour of two numbers",
                "<Type=TEXT TextId=t Location=1,2 TextColor0=1,2 TextColor1=0,0,0 FontSize=20 Weight=400/>", "0..255"},
        Refused{"font size of letters",
                "<Type=TEXT TextId=t Location=1,2 TextColor0=1,2,3 TextColor1=0,0,0 FontSize=big Weight=400/>",
                "font size"},
        Refused{"weight 0", "<Type=TEXT TextId=t Location=1,2 TextColor0=1,2,3 TextColor1=0,0,0 FontSize=20 Weight=0/>",
                "weight"},
        Refused{"empty text", "<Type=LANGUAGE TextId=x TextFont=Tahoma Text=/>", "\"@\""},
        Refused{"name with a character the files cannot hold", "<Type=IMAGE Name=a:b/>", "ASCII letters"},
        Refused{"empty name", "<Type=IMAGE Name=/>", "empty"}),
    skingen_test::NameByWhat());

// `type` is what the record must be read as; the row's label also goes into the test's name
// through NameByWhat.
struct Accepted {
  const char* what;
  std::string line;
  RecordType type;
};

void PrintTo(const Accepted& row, std::ostream* out) { *out << row.what; }

class RecordAcceptedTest : public ::testing::TestWithParam<Accepted> {};

// Compares the type alone; field values are checked in
// FieldsKeepTheirValuesAndImageNamesLeaveOutNone.
TEST_P(RecordAcceptedTest, ReadsTheTypeAndEveryField) {
  std::string fault;
  auto record = CheckRecordLine(GetParam().line, &fault);
  ASSERT_TRUE(record.has_value()) << fault;
  EXPECT_EQ(record->type, GetParam().type);
}

// Several rows are the accepted side of a limit in the table above: 255 units of line, whether
// ASCII or three-byte Chinese characters, and 31 units of name. Others fix what must stay allowed:
// "@" in place of an image name, a negative coordinate such as -40,0, and several spaces in a row
// between words.
INSTANTIATE_TEST_SUITE_P(
    GoodLines, RecordAcceptedTest,
    ::testing::Values(
        Accepted{"start", "<START/>", RecordType::Start}, Accepted{"end", "<END/>", RecordType::End},
        Accepted{"file end", "<FILEEND/>", RecordType::FileEnd},
        Accepted{"255-unit record", LanguageLineOfUnits(255), RecordType::Language},
        Accepted{"255 units of Chinese", LanguageLineOfUnits(255, "汉"), RecordType::Language},
        Accepted{"31-unit name", ImageLineWithName(31), RecordType::Image},
        Accepted{"no image", "<Type=IMAGE Name=@/>", RecordType::Image},
        Accepted{"mask", "<Type=BTNMASK Name=mask_round/>", RecordType::BtnMask},
        Accepted{"text",
                 "<Type=TEXT TextId=Title Location=120,36 TextColor0=255,255,255 TextColor1=0,0,0 "
                 "FontSize=24 Weight=400/>",
                 RecordType::Text},
        Accepted{"icon off screen to the left", "<Type=ICON Name=slide Location=-40,0/>", RecordType::Icon},
        Accepted{"button", "<Type=BUTTON1 Name=btn_radio Location=40,100/>", RecordType::Button1},
        Accepted{"two-state button", "<Type=BUTTON2 Name0=off Name1=on Location=1,2/>", RecordType::Button2},
        Accepted{"flag", "<Type=FLAG Name0=bt_off Name1=bt_on Location=740,4/>", RecordType::Flag},
        Accepted{"flash with unused frames",
                 "<Type=FLASH Name0=a Name1=b Name2=c Name3=d Name4=@ Name5=@ Location=360,200/>", RecordType::Flash},
        Accepted{"runs of spaces between words", "<Type=ICON   Name=a    Location=1,2/>", RecordType::Icon},
        Accepted{"Hebrew text", "<Type=LANGUAGE TextId=Radio TextFont=Tahoma Text=רדיו/>", RecordType::Language}),
    skingen_test::NameByWhat());

TEST(RecordCheckTest, FieldsKeepTheirValuesAndImageNamesLeaveOutNone) {
  // The message pointer may be null, as here; a refusal would then show only as a missing record.
  auto record = CheckRecordLine("<Type=FLASH Name0=a Name1=b Name2=@ Name3=d Name4=@ Name5=@ Location=-3,7/>", nullptr);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Value("Location"), "-3,7");
  EXPECT_EQ(record->Value("Name3"), "d");
  // A FLASH record has no Weight, and asking for it gives an empty string, not an error.
  EXPECT_EQ(record->Value("Weight"), "");
  // Name2, Name4 and Name5 are "@" and drop out; the remaining names keep their order, so d
  // follows b directly.
  EXPECT_EQ(record->ImageNames(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST(RecordCheckTest, SurrogatePairsCountTwoUnits) {
  // 254 units of ASCII with one more character outside the basic plane: 256 units.
  std::string line = LanguageLineOfUnits(254);
  // Two characters back from the end is just before "/>", so the emoji becomes the last character
  // of the text and the record stays well formed. It is one code point, four UTF-8 bytes and two
  // UTF-16 units. Counting code points would give 255 and let the line pass, and counting bytes
  // would give 258; only units give the 256 that the message must name.
  line.insert(line.size() - 2, "😀");
  std::string fault;
  EXPECT_FALSE(CheckRecordLine(line, &fault).has_value());
  EXPECT_NE(fault.find("256 UTF-16 units"), std::string::npos) << fault;
}

}  // namespace
