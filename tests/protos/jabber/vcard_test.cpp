/*
 * Checks the way of a contact's details from vCard XML to keyed texts and back. Reading files the
 * fields that the details pages know; writing builds a new card from them and takes over from the
 * previous card what they cannot hold. The tests therefore look at reading, at writing without a
 * previous card, and at a round trip with one edit.
 */
#include "protos/jabber/details/vcard.h"
#include "tests/protos/jabber/xml_support.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

using namespace jabber;
using namespace jabber::detail;
using testing::HasSubstr;

namespace {

XmlNode VCard(const std::string& fields)
{
    return ParseStanza("<vCard>" + fields + "</vCard>");
}

TEST(VCard, EachFieldIsFiledUnderItsKey)
{
    // A later FN wins, but an empty one does not erase it. An unmarked email or fax counts as
    // home, a cell number is filed as such even with a work mark, and an address marked both ways
    // is filed twice. EXTADD becomes the second line of the street.
    const std::pair<std::string, std::map<Key, CRyvString>> cases[] = {
        {"<FN>1</FN><FN>2</FN><FN/><X>x</X>", {{kDisplayName, u"2"}}},
        {"<N><FAMILY>f</FAMILY><MIDDLE>m</MIDDLE></N>", {{kLastName, u"f"}, {kMiddleName, u"m"}}},
        {"<GENDER>f</GENDER><DESC>a\nb</DESC>", {{kGender, u"Female"}, {kAbout, u"a\r\nb"}}},
        {"<GENDER>other</GENDER><ADR><STREET>nowhere</STREET></ADR><TEL>1</TEL>", {}},
        {"<EMAIL>h</EMAIL><EMAIL><WORK/><USERID>w</USERID></EMAIL>", {{kHomeEmail, u"h"}, {kWorkEmail, u"w"}}},
        {"<TEL><WORK/><CELL/><NUMBER>1</NUMBER></TEL><TEL><FAX/><NUMBER>2</NUMBER></TEL>",
         {{kCellPhone, u"1"}, {kHomeFax, u"2"}}},
        {"<ADR><HOME/><WORK/><STREET>s</STREET><EXTADD>e</EXTADD><CTRY/><COUNTRY>c</COUNTRY></ADR>",
         {{kHomeStreet, u"s\r\ne"}, {kWorkStreet, u"s\r\ne"}, {kHomeCountry, u"c"}, {kWorkCountry, u"c"}}},
    };
    for (const auto& [fields, expected] : cases)
        EXPECT_EQ(ReadVCard(VCard(fields)).texts, expected) << fields;
}

TEST(VCard, IsPublishedInAFixedOrder)
{
    // A name part that is present but empty is written as an open and a close tag, a missing one
    // as a single tag. The country goes out under both CTRY and COUNTRY.
    const Details details{{{kDisplayName, u"A"},
                           {kLastName, u""},
                           {kGender, u""},
                           {kWorkEmail, u"w"},
                           {kHomeCountry, u"c"},
                           {kHomeFax, u"1"}},
                          {1975, 3, 9}};
    EXPECT_EQ(WriteVCard(details, {}).Serialize(),
              "<vCard xmlns='vcard-temp'><FN>A</FN><N><GIVEN/><MIDDLE/><FAMILY></FAMILY></N><NICKNAME/>"
              "<BDAY>1975-3-9</BDAY><GENDER/><EMAIL><USERID>w</USERID><WORK/></EMAIL>"
              "<ADR><HOME/><STREET/><LOCALITY/><REGION/><PCODE/><CTRY>c</CTRY><COUNTRY>c</COUNTRY></ADR>"
              "<ADR><WORK/><STREET/><LOCALITY/><REGION/><PCODE/><CTRY/><COUNTRY/></ADR>"
              "<ORG><ORGNAME/><ORGUNIT/></ORG><TITLE/><ROLE/><URL/><DESC/>"
              "<TEL><NUMBER>1</NUMBER><HOME/><FAX/></TEL></vCard>");
}

TEST(VCard, WhatThePagesCannotEditGoesBackAsItCame)
{
    // None of these fits a key: a picture, a number and an address without marks, a birthday
    // without a year, an unknown gender. The carriage return must stay a reference, since XML
    // readers turn a raw one into a line feed.
    const std::string kept[] = {
        "<PHOTO><TYPE>image/png</TYPE><BINVAL>AA&#13;\nBB</BINVAL></PHOTO>",
        "<TEL><NUMBER>first</NUMBER></TEL>",
        "<ADR><LOCALITY>unmarked</LOCALITY></ADR>",
        "<BDAY>--03-09</BDAY>",
        "<GENDER>other</GENDER>",
    };
    const std::string street = "<STREET>" + std::string(300, 's') + "</STREET>";
    std::string fields;
    for (const std::string& field : kept)
        fields += field;
    const XmlNode previous = VCard(fields + "<TEL><VOICE/><NUMBER>second</NUMBER></TEL><N><PREFIX>Dr</PREFIX></N>" +
                                   "<ADR><HOME/><EXTADD>flat</EXTADD>" + street + "</ADR>");
    Details details = ReadVCard(previous);
    details.texts[kHomePhone] = u"edited";
    details.texts[kWorkFax] = u"";

    const std::string published = WriteVCard(details, previous).Serialize();
    for (const std::string& field : kept)
        EXPECT_THAT(published, HasSubstr(field));
    // The inner braces let the list's type follow from street, a std::string; bare literals beside
    // it would not compile. The street and EXTADD must stay apart as they came, because the joined
    // text was not edited.
    for (const std::string& part :
         {street, {"<EXTADD>flat</EXTADD>"}, {"<PREFIX>Dr</PREFIX></N>"}, {"edited</NUMBER><HOME/><VOICE/>"}})
        EXPECT_THAT(published, HasSubstr(part));
    EXPECT_EQ(ReadVCard(ParseStanza(published)).Text(kHomePhone), u"edited");
    // Nothing piles up from one publication to the next.
    EXPECT_EQ(WriteVCard(details, ParseStanza(published)).Serialize(), published);

    details.texts[kHomeStreet] = u"new";
    // Reading joins STREET and EXTADD, so a plain "new" shows that the old EXTADD went away with
    // the edit.
    EXPECT_EQ(ReadVCard(ParseStanza(WriteVCard(details, previous).Serialize())).Text(kHomeStreet), u"new");
}

TEST(BirthDate, IsShownOnlyWhenItIsADate)
{
    // The day before the birthday: 2020 less 1965 is 55, but the year is not yet complete, so the
    // age is 54.
    const CRyvTime today = CRyvTime::FromUtc(2020, 3, 8, 11);
    const BirthDate before1970 = ReadVCard(VCard("<BDAY>1965-03-09T00:00</BDAY>")).birthDate;
    EXPECT_EQ(before1970.ToText(), u"Tue Mar  9 00:00:00 1965");
    EXPECT_EQ(before1970.AgeText(today), u"54");
    // Both texts are joined, so either one being filled in fails the check for a missing date, the
    // year 2100, month 13 or day 0.
    for (const BirthDate none : {BirthDate{}, {2100, 1, 1}, {1975, 13, 1}, {1975, 1, 0}})
        EXPECT_EQ(none.ToText() + none.AgeText(today), u"");
}

} // namespace
