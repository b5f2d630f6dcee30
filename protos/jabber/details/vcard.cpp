/*
 * Converts between the XML of a vCard and Details. Reader takes the elements in order and lets a
 * later text overwrite an earlier one. Writer goes the other way: it builds its own elements from
 * the details, marks the previous ones that they replace, and puts the unmarked ones in front of
 * its own. Both share the tables below and the helpers that interpret an element, so a change in
 * how something is read also changes what gets replaced.
 */
#include "protos/jabber/details/vcard.h"

#include "protos/jabber/xml/namespaces.h"
#include "protos/jabber/xml/xml_text.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>

namespace jabber {

using namespace detail;

namespace {

constexpr int kMaxStreetLength = 127;

struct Field {
    std::string_view element;
    Key key;
};

constexpr Field kDisplayNameField{"FN", kDisplayName};
constexpr Field kNicknameField{"NICKNAME", kNickname};
constexpr Field kClosingFields[] = {{"TITLE", kPosition}, {"ROLE", kRole}, {"URL", kWebPage}, {"DESC", kAbout}};
constexpr Field kNameParts[] = {{"GIVEN", kFirstName}, {"MIDDLE", kMiddleName}, {"FAMILY", kLastName}};
constexpr Field kOrganizationParts[] = {{"ORGNAME", kCompany}, {"ORGUNIT", kDepartment}};

// The street and the country stand apart from the parts because each of them can be read from more
// than one element.
struct Place {
    std::string_view marker;
    Key street;
    Field parts[3];
    Key country;
};

constexpr Place kPlaces[] = {
    {"HOME", kHomeStreet, {{"LOCALITY", kHomeCity}, {"REGION", kHomeState}, {"PCODE", kHomeZip}}, kHomeCountry},
    {"WORK", kWorkStreet, {{"LOCALITY", kWorkCity}, {"REGION", kWorkState}, {"PCODE", kWorkZip}}, kWorkCountry},
};

// An e-mail address or a telephone number, with the empty elements that say which one it is.
struct Channel {
    Key key;
    // Where one marker is enough the second stays empty, and WriteChannel skips it.
    std::string_view markers[2];
};

constexpr Channel kEmails[] = {{kHomeEmail, {"HOME"}}, {kWorkEmail, {"WORK"}}};
constexpr Channel kPhones[] = {{kHomePhone, {"HOME"}},
                               {kHomeFax, {"HOME", "FAX"}},
                               {kCellPhone, {"CELL"}},
                               {kWorkPhone, {"WORK"}},
                               {kWorkFax, {"WORK", "FAX"}}};

CRyvString EitherText(const XmlNode& parent, std::string_view first, std::string_view second)
{
    const CRyvString text = parent.ChildText(first);
    return text.IsEmpty() ? parent.ChildText(second) : text;
}

// STREET "5 Elm Rd" with EXTADR "Flat 2" gives two lines. An extension without a street gives an
// empty text, which WriteAddress relies on. The limit counts the joined text, line break included.
CRyvString StreetOf(const XmlNode& address)
{
    const CRyvString street = address.ChildText("STREET");
    const CRyvString extended = EitherText(address, "EXTADR", "EXTADD");
    return (street.IsEmpty() || extended.IsEmpty() ? street : street + u"\r\n" + extended).Left(kMaxStreetLength);
}

// Only the first letter counts, in either case, so "M" and "male" both give the stored word.
// Anything else gives an empty text.
CRyvString GenderOf(const XmlNode& gender)
{
    const char16_t initial = gender.Text().Lowered().At(0);
    return initial == u'm' ? kMale : initial == u'f' ? kFemale : u"";
}

// Whether the three numbers make a real date is not tested here; that is left to ToDate.
std::optional<BirthDate> BirthDateOf(const XmlNode& birthday)
{
    const auto numbers = ParseTriple(birthday.escapedText, '-');
    if (!numbers)
        return std::nullopt;
    const auto [year, month, day] = *numbers;
    return BirthDate{static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

// Which detail an EMAIL or a TEL is, and its text.
std::pair<Key, CRyvString> ReadChannel(const XmlNode& node)
{
    // Without a WORK marker the channel counts as a home one, even if it has no HOME marker
    // either.
    const bool work = node.Child("WORK");
    if (node.name == "EMAIL")
        return {work ? kWorkEmail : kHomeEmail, node.Child("USERID") ? node.ChildText("USERID") : node.Text()};
    // CELL wins over FAX, and FAX over a plain number: WORK with FAX is the work fax, but WORK
    // with CELL is the cell phone.
    const Key phone = node.Child("CELL")  ? kCellPhone
                      : node.Child("FAX") ? (work ? kWorkFax : kHomeFax)
                                          : (work ? kWorkPhone : kHomePhone);
    return {phone, node.ChildText("NUMBER")};
}

bool IsChannel(const XmlNode& node)
{
    return node.name == "EMAIL" || node.name == "TEL";
}

class Reader {
public:
    Details details;

    void Read(const XmlNode& node)
    {
        for (const Field& field : {kDisplayNameField, kNicknameField})
            ReadField(node, field);
        for (const Field& field : kClosingFields)
            ReadField(node, field);

        if (node.name == "N") {
            ReadParts(node, kNameParts);
        } else if (node.name == "ORG") {
            ReadParts(node, kOrganizationParts);
        } else if (node.name == "ADR") {
            ReadAddress(node);
        } else if (node.name == "GENDER") {
            Set(kGender, GenderOf(node));
        } else if (node.name == "BDAY") {
            // A birthday that cannot be parsed leaves an earlier one in place.
            details.birthDate = BirthDateOf(node).value_or(details.birthDate);
        } else if (IsChannel(node)) {
            const auto [key, text] = ReadChannel(node);
            Set(key, text);
        }
    }

private:
    void Set(Key key, const CRyvString& text)
    {
        // An empty element must not wipe a text read before it. It also leaves the key out of the
        // map, so that Replace can tell a missing role from a given one.
        if (!text.IsEmpty())
            details.texts[key] = key == kAbout ? WithDisplayLineEnds(text) : text;
    }

    void ReadField(const XmlNode& node, const Field& field)
    {
        if (node.name == field.element)
            Set(field.key, node.Text());
    }

    void ReadParts(const XmlNode& node, std::span<const Field> parts)
    {
        for (const Field& part : parts)
            Set(part.key, node.ChildText(part.element));
    }

    void ReadAddress(const XmlNode& address)
    {
        // An address marked both HOME and WORK fills both places, and one with neither marker is
        // ignored.
        for (const Place& place : kPlaces) {
            if (!address.Child(place.marker))
                continue;
            Set(place.street, StreetOf(address));
            ReadParts(address, place.parts);
            Set(place.country, EitherText(address, "CTRY", "COUNTRY"));
        }
    }
};

// Each element that it writes replaces one of the previous vCard's, the last of its kind since that is the one that
// was read. It inherits the parts of it that we do not know.
class Writer {
public:
    // Both arguments are kept by reference and must outlive the writer. The previous vCard must
    // not change meanwhile either, as its nodes are remembered by address.
    Writer(const Details& details, const XmlNode& previous) : m_details(details), m_previous(previous) {}

    XmlElement Write()
    {
        WriteField(kDisplayNameField);
        WriteGroup("N", kNameParts);
        WriteField(kNicknameField);
        WriteBirthDate();
        WriteGender();
        for (const Channel& email : kEmails)
            WriteChannel("EMAIL", "USERID", email);
        for (const Place& place : kPlaces)
            WriteAddress(place);
        WriteGroup("ORG", kOrganizationParts);
        for (const Field& field : kClosingFields)
            WriteField(field);
        for (const Channel& phone : kPhones)
            WriteChannel("TEL", "NUMBER", phone);

        // What is carried over goes first, or it would win over ours when the vCard is read again.
        XmlElement vCard("vCard", xmlns::kVCard);
        for (const XmlNode& node : m_previous.children) {
            // An EMAIL or TEL without text is dropped. WriteChannel never matches such a node, yet
            // writes one for a detail that is stored empty, so they would pile up with each round
            // of reading and publishing.
            if (!m_replaced.contains(&node) && !(IsChannel(node) && ReadChannel(node).second.IsEmpty()))
                vCard.AddChild(XmlElement(node));
        }
        // The elements are moved out, so Write can be called only once.
        for (XmlElement& element : m_written)
            vCard.AddChild(std::move(element));
        return vCard;
    }

private:
    // Searches from the back, because the last match is the one whose text Reader kept. Without a
    // match the result is an empty node, so callers can inherit from it without a test.
    const XmlNode& Replace(std::string_view name, const std::function<bool(const XmlNode&)>& matches = nullptr)
    {
        const auto found =
            std::find_if(m_previous.children.rbegin(), m_previous.children.rend(),
                         [&](const XmlNode& node) { return node.name == name && (!matches || matches(node)); });
        if (found == m_previous.children.rend())
            return m_nothing;
        m_replaced.insert(&*found);
        return *found;
    }

    // Copies the children that the caller has not written itself; `except` names the ones that it
    // has.
    static void Inherit(XmlElement& element, const XmlNode& replaced, const std::vector<std::string_view>& except)
    {
        for (const XmlNode& part : replaced.children) {
            if (std::ranges::find(except, part.name) == except.end())
                element.AddChild(XmlElement(part));
        }
    }

    // The element is made even when the detail is missing, and is then empty.
    XmlElement MakeField(const Field& field) const
    {
        XmlElement element(field.element);
        if (m_details.texts.contains(field.key))
            element.SetText(m_details.Text(field.key));
        return element;
    }

    void WriteField(const Field& field)
    {
        // The result is not needed: the call marks the old element so that Write leaves it out.
        Replace(field.element);
        m_written.push_back(MakeField(field));
    }

    void WriteGroup(std::string_view name, std::span<const Field> parts)
    {
        XmlElement& group = m_written.emplace_back(name);
        std::vector<std::string_view> known;
        for (const Field& part : parts) {
            group.AddChild(MakeField(part));
            known.push_back(part.element);
        }
        // Any other part of the name or organization, such as a PREFIX within N, is carried over
        // into the new group.
        Inherit(group, Replace(name), known);
    }

    void WriteBirthDate()
    {
        // All three numbers must be there, but they need not form a real date: 1990-2-31 goes back
        // as it came. With no known date, only a BDAY that reads as a real date is taken out,
        // since that one was shown and then cleared. One that cannot be parsed stays among the
        // carried-over elements.
        const auto [year, month, day] = m_details.birthDate;
        const bool known = year != 0 && month != 0 && day != 0;
        // One that the page could not show was not removed by the user.
        Replace("BDAY", [&](const XmlNode& node) { return known || BirthDateOf(node).value_or(BirthDate()).ToDate(); });
        if (known) {
            m_written.emplace_back("BDAY").SetText(std::to_string(year) + '-' + std::to_string(month) + '-' +
                                                   std::to_string(day));
        }
    }

    void WriteGender()
    {
        const XmlNode& replaced = Replace("GENDER");
        // A gender that GenderOf does not recognize is never stored, so an empty detail does not
        // mean that the user removed it, and the old element is written back. If the old one was
        // recognized, the user cleared it and an empty element takes its place.
        if (const CRyvString gender = m_details.Text(kGender); !gender.IsEmpty())
            m_written.emplace_back("GENDER").SetText(gender);
        else if (replaced.HasText() && GenderOf(replaced).IsEmpty())
            m_written.emplace_back(replaced);
        else
            m_written.emplace_back("GENDER");
    }

    void WriteChannel(std::string_view name, std::string_view textName, const Channel& channel)
    {
        // A channel that was never stored leaves the server's element alone. One that is stored
        // but empty does replace it, which is how a removed number or address disappears.
        if (!m_details.texts.contains(channel.key))
            return;
        XmlElement& element = m_written.emplace_back(name);
        element.AddChild(MakeField({textName, channel.key}));
        for (const std::string_view marker : channel.markers) {
            if (!marker.empty())
                element.AddChild(marker);
        }
        // ReadChannel decides here as it does when reading, so the element replaced is the one
        // that the detail came from. A TEL without markers is thus replaced by the home phone.
        const XmlNode& replaced = Replace(name, [&](const XmlNode& node) {
            const auto [key, text] = ReadChannel(node);
            return key == channel.key && !text.IsEmpty();
        });
        Inherit(element, replaced, {textName, channel.markers[0], channel.markers[1]});
    }

    void WriteAddress(const Place& place)
    {
        const XmlNode& replaced = Replace("ADR", [&](const XmlNode& node) { return node.Child(place.marker); });
        // HOME and WORK are both listed so that neither is inherited. An address marked as both is
        // matched by each place in turn and becomes two, each with its own marker.
        std::vector<std::string_view> known{"HOME", "WORK", "STREET", "CTRY", "COUNTRY"};
        XmlElement& address = m_written.emplace_back("ADR");
        address.AddChild(place.marker);

        // The stored street is a shortened join of several parts. Until it is edited, they are the better source.
        if (const XmlNode* street = replaced.Child("STREET");
            street && StreetOf(replaced) == m_details.Text(place.street)) {
            // The extension is not listed as known here, so Inherit brings it along beside the
            // original STREET.
            address.AddChild(XmlElement(*street));
        } else {
            // The edited text may already hold the extension as its second line. With "6 Elm Rd"
            // and "Flat 2" in STREET, an inherited EXTADR "Flat 2" would be joined on again at the
            // next reading. If the old STREET was empty the extension was not shown, and it is
            // kept.
            address.AddChild(MakeField({"STREET", place.street}));
            if (!StreetOf(replaced).IsEmpty())
                known.insert(known.end(), {"EXTADR", "EXTADD"});
        }
        for (const Field& part : place.parts) {
            address.AddChild(MakeField(part));
            known.push_back(part.element);
        }
        // The country is written under both names that Reader accepts, and both are listed as
        // known so that no old value slips in beside them.
        address.AddChild(MakeField({"CTRY", place.country}));
        address.AddChild(MakeField({"COUNTRY", place.country}));
        Inherit(address, replaced, known);
    }

    const Details& m_details;
    const XmlNode& m_previous;
    const XmlNode m_nothing;
    // A set, as one address that serves both places is marked twice.
    std::set<const XmlNode*> m_replaced;
    std::list<XmlElement> m_written;
};

} // namespace

Details ReadVCard(const XmlNode& vCard)
{
    Reader reader;
    for (const XmlNode& node : vCard.children)
        reader.Read(node);
    return reader.details;
}

XmlElement WriteVCard(const Details& details, const XmlNode& previous)
{
    return Writer(details, previous).Write();
}

} // namespace jabber
