#include "protos/jabber/xml/xml_stream_parser.h"

#include "protos/jabber/xml/xml_text.h"

#include <algorithm>

namespace jabber {

namespace {

constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";
constexpr std::string_view kCDataStart = "<![CDATA[";
constexpr std::string_view kCDataEnd = "]]>";
constexpr std::string_view kInstructionStart = "<?";
constexpr std::string_view kInstructionEnd = "?>";
constexpr std::string_view kDeclarationStart = "<!";

// Enough for nearly every element, so that its attributes take one allocation.
constexpr size_t kUsualAttributeCount = 4;

constexpr std::string_view kTooLarge = "a stanza takes more than 32 MB of memory";
constexpr std::string_view kNoTag = "a \"<\" begins no tag";
constexpr std::string_view kLessThanInValue = "a \"<\" stands in an attribute value";
constexpr std::string_view kBadReference = "a character reference names no character that XML allows";

constexpr auto IsBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
constexpr auto IsQuote = [](char c) { return c == '\'' || c == '"'; };

std::string_view TakeUntil(std::string_view& text, auto isEnd)
{
    const std::string_view taken(text.begin(), std::find_if(text.begin(), text.end(), isEnd));
    text.remove_prefix(taken.size());
    return taken;
}

size_t SkipBlanks(std::string_view& text)
{
    return TakeUntil(text, std::not_fn(IsBlank)).size();
}

std::string_view TakeValue(std::string_view& text)
{
    SkipBlanks(text);
    if (!text.starts_with('='))
        return {};
    text.remove_prefix(1);
    SkipBlanks(text);
    if (text.empty() || !IsQuote(text.front()))
        return TakeUntil(text, IsBlank);
    const size_t end = std::min(text.find(text.front(), 1), text.size());
    const std::string_view value = text.substr(1, end - 1);
    text.remove_prefix(std::min(end + 1, text.size()));
    return value;
}

// Why they cannot be read, or nothing. They may take no more than `room`; their texts take no more than the attribute
// text.
std::optional<std::string_view> ParseAttributes(std::string_view text, std::vector<XmlAttribute>& attributes,
                                                size_t room)
{
    if (text.size() > room)
        return kTooLarge;
    const size_t roomForRecords = room - text.size();
    if (!text.empty())
        attributes.reserve(kUsualAttributeCount);
    for (; !text.empty(); SkipBlanks(text)) {
        if ((attributes.size() + 1) * sizeof(XmlAttribute) > roomForRecords)
            return kTooLarge;
        const std::string_view name = TakeUntil(text, [](char c) { return c == '=' || IsBlank(c); });
        const auto value = XmlReadCharacterReferences(TakeValue(text));
        if (!value)
            return kBadReference;
        attributes.push_back({std::string(name), XmlUnescape(*value)});
    }
    return std::nullopt;
}

// Letters of any script, which we do not tell apart in UTF-8, and the two signs that may begin a name.
bool BeginsName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool RemoveTrailingSlash(std::string_view& text)
{
    const bool found = text.ends_with('/');
    text.remove_suffix(found ? 1 : 0);
    return found;
}

} // namespace

XmlStreamParser::XmlStreamParser(Callback onStreamStart, Callback onStanza, std::function<void()> onStreamEnd)
    : m_onStreamStart(std::move(onStreamStart)), m_onStanza(std::move(onStanza)), m_onStreamEnd(std::move(onStreamEnd))
{
}

void XmlStreamParser::Reset()
{
    *this = XmlStreamParser(std::move(m_onStreamStart), std::move(m_onStanza), std::move(m_onStreamEnd));
}

std::optional<size_t> XmlStreamParser::Feed(std::string_view input)
{
    const size_t zero = input.find('\0', m_searched);
    std::string_view rest = input.substr(0, zero);
    const size_t readable = rest.size();

    m_stopped = false;
    while (!rest.empty() && !m_stopped && !Failed()) {
        const size_t length = TakeConstruct(rest);
        if (m_stanzaSize + (length > 0 ? 0 : rest.size()) > kMaxStanzaSize)
            Fail(kTooLarge);
        if (length == 0)
            break;
        rest.remove_prefix(length);
        m_searched = 0;
    }
    if (zero != input.npos && !m_stopped)
        Fail("it holds a NUL byte");
    if (Failed())
        return std::nullopt;
    return readable - rest.size();
}

size_t XmlStreamParser::TakeConstruct(std::string_view input)
{
    if (input.front() != '<')
        return TakeText(input);
    if (input.starts_with(kCommentStart) || input.starts_with(kCDataStart) || input.starts_with(kInstructionStart))
        return TakeSection(input);
    if (kCommentStart.starts_with(input) || kCDataStart.starts_with(input))
        return 0;
    if (input.starts_with(kDeclarationStart))
        return TakeDeclaration(input);
    return TakeTag(input);
}

size_t XmlStreamParser::TakeText(std::string_view input)
{
    // Blanks between stanzas are keep-alives.
    if (!InStanza() && IsBlank(input.front()))
        return SkipBlanks(input);
    const size_t end = FindEnd(input, 0, "<");
    if (end == input.npos)
        return 0;
    const std::string_view text = input.substr(0, end);
    // Blanks alone after an element are layout; all others belong to the text.
    if (InDropped() || !InStanza() || (m_afterElement && std::ranges::all_of(text, IsBlank)))
        return end;
    if (const auto read = XmlReadCharacterReferences(text))
        OnText(*read);
    else
        Fail(kBadReference);
    return end;
}

// A comment, a processing instruction or a CDATA section: each ends at its terminator, whatever it holds.
size_t XmlStreamParser::TakeSection(std::string_view input)
{
    static constexpr struct {
        std::string_view start;
        std::string_view end;
        bool isText;
    } kSections[] = {
        {kCommentStart, kCommentEnd, false},
        {kCDataStart, kCDataEnd, true},
        {kInstructionStart, kInstructionEnd, false},
    };
    const auto& section =
        *std::ranges::find_if(kSections, [&](const auto& each) { return input.starts_with(each.start); });
    // An instruction begins with the name of its target.
    if (section.start == kInstructionStart) {
        if (input.size() <= kInstructionStart.size())
            return 0;
        if (!BeginsName(input[kInstructionStart.size()])) {
            Fail(kNoTag);
            return 0;
        }
    }
    const size_t end = FindEnd(input, section.start.size(), section.end);
    if (end == input.npos)
        return 0;
    if (section.isText)
        OnText(XmlEscape(input.substr(section.start.size(), end - section.start.size())));
    m_afterElement = false;
    return end + section.end.size();
}

size_t XmlStreamParser::TakeTag(std::string_view input)
{
    // A "<" that begins no name is no tag, and past it nothing tells where the stanza ends.
    const size_t nameStart = input.starts_with("</") ? 2 : 1;
    if (input.size() <= nameStart)
        return 0;
    if (!BeginsName(input[nameStart])) {
        Fail(kNoTag);
        return 0;
    }
    const size_t end = FindTagEnd(input);
    if (end == input.npos)
        return 0;
    OnTag(input.substr(1, end - 1));
    return end + 1;
}

// A document type or an entity declaration. We expand no entity but the five, so it says nothing that we would use.
size_t XmlStreamParser::TakeDeclaration(std::string_view input)
{
    const size_t end = FindDeclarationEnd(input);
    if (end == input.npos)
        return 0;
    m_afterElement = false;
    return end + 1;
}

size_t XmlStreamParser::FindEnd(std::string_view input, size_t start, std::string_view terminator)
{
    const size_t end = input.find(terminator, std::max(start, m_searched));
    m_searched = input.size() - (terminator.size() - 1);
    return end;
}

size_t XmlStreamParser::FindTagEnd(std::string_view input)
{
    for (size_t at = std::max<size_t>(m_searched, 1); at < input.size(); ++at) {
        if (m_quote) {
            // A "<" cannot stand in a value, so it tells that the quote was never closed.
            const char ends[] = {m_quote, '<'};
            at = input.find_first_of(std::string_view(ends, 2), at);
            if (at == input.npos)
                break;
            if (input[at] == '<') {
                Fail(kLessThanInValue);
                return input.npos;
            }
            m_quote = 0;
        } else if (input[at] == '>') {
            return at;
        } else if (IsQuote(input[at])) {
            m_quote = input[at];
        } else if (input[at] == '<') {
            // The tag never ended, and the one that begins here may be the stanza's own.
            Fail(kNoTag);
            return input.npos;
        }
    }
    m_searched = input.size();
    return input.npos;
}

// The first ">" outside quotes and outside the bracketed part, where a comment or an instruction may hold anything.
size_t XmlStreamParser::FindDeclarationEnd(std::string_view input)
{
    for (size_t at = std::max(m_searched, kDeclarationStart.size()); at < input.size(); ++at) {
        if (m_quote || !m_sectionEnd.empty()) {
            const std::string_view terminator = m_quote ? std::string_view(&m_quote, 1) : m_sectionEnd;
            const size_t end = input.find(terminator, at);
            if (end == input.npos) {
                m_searched = std::max(at, input.size() - (terminator.size() - 1));
                return input.npos;
            }
            at = end + terminator.size() - 1;
            m_quote = 0;
            m_sectionEnd = {};
        } else if (input[at] == '>' && m_brackets == 0) {
            return at;
        } else if (IsQuote(input[at])) {
            m_quote = input[at];
        } else if (input[at] == '[') {
            ++m_brackets;
        } else if (input[at] == ']') {
            m_brackets -= m_brackets > 0 ? 1 : 0;
        } else if (input[at] == '<' && m_brackets > 0 && input.substr(at).starts_with(kInstructionStart)) {
            m_sectionEnd = kInstructionEnd;
            at += kInstructionStart.size() - 1;
        } else if (input[at] == '<' && m_brackets > 0 && kCommentStart.starts_with(input.substr(at, 4))) {
            if (input.size() - at < kCommentStart.size()) {
                m_searched = at;
                return input.npos;
            }
            m_sectionEnd = kCommentEnd;
            at += kCommentStart.size() - 1;
        }
    }
    m_searched = input.size();
    return input.npos;
}

void XmlStreamParser::OnText(std::string_view escaped)
{
    if (InDropped() || !InStanza())
        return;
    m_open.back()->escapedText += escaped;
    m_stanzaSize += escaped.size();
}

void XmlStreamParser::OnTag(std::string_view content)
{
    m_afterElement = false;
    std::string_view token = TakeUntil(content, IsBlank);
    SkipBlanks(content);

    // An end tag has no length limit: it is one character longer than the start tag that may just have passed.
    if (token.starts_with('/')) {
        m_afterElement = true;
        OnEndTag(token.substr(1));
        return;
    }

    const bool drop = InDropped() || m_open.size() == kMaxDepth || token.size() > kMaxTokenLength;
    m_afterElement = RemoveTrailingSlash(token) || RemoveTrailingSlash(content);
    if (drop) {
        if (m_open.empty())
            Fail("the name of its stream element is too long");
        else if (!m_afterElement)
            Drop(token);
        return;
    }

    if (!Open(token, content))
        return;
    if (m_afterElement)
        Close();
    else if (!InStanza())
        m_onStreamStart(m_stream);
}

void XmlStreamParser::OnEndTag(std::string_view name)
{
    if (const auto dropped = std::ranges::find(m_dropped.rbegin(), m_dropped.rend(), name);
        dropped != m_dropped.rend()) {
        ForgetDropped(dropped - m_dropped.rbegin() + 1);
        return;
    }
    const auto open = std::ranges::find(m_open.rbegin(), m_open.rend(), name, &XmlNode::name);
    if (open == m_open.rend()) {
        Fail("an end tag names no open element");
        return;
    }
    ForgetDropped(m_dropped.size());
    for (auto count = open - m_open.rbegin() + 1; count > 0 && !m_stopped && !Failed(); --count)
        Close();
}

void XmlStreamParser::Drop(std::string_view name)
{
    m_dropped.emplace_back(name);
    m_stanzaSize += sizeof(std::string) + name.size();
}

void XmlStreamParser::ForgetDropped(size_t count)
{
    for (; count > 0; --count) {
        m_stanzaSize -= sizeof(std::string) + m_dropped.back().size();
        m_dropped.pop_back();
    }
}

bool XmlStreamParser::Open(std::string_view name, std::string_view attributeText)
{
    XmlNode& node = m_open.empty() ? m_stream : m_open.back()->children.emplace_back();
    node.name = name;
    const size_t room = kMaxStanzaSize - std::min(m_stanzaSize, kMaxStanzaSize);
    if (const auto failure = ParseAttributes(attributeText, node.attributes, room)) {
        Fail(*failure);
        return false;
    }
    m_open.push_back(&node);
    if (InStanza())
        m_stanzaSize += sizeof(XmlNode) + node.attributes.capacity() * sizeof(XmlAttribute) + attributeText.size();
    return true;
}

void XmlStreamParser::Close()
{
    m_open.pop_back();
    if (m_open.empty()) {
        m_stream = {};
        if (m_onStreamEnd)
            m_onStreamEnd();
    } else if (!InStanza()) {
        if (m_stanzaSize > kMaxStanzaSize)
            Fail(kTooLarge);
        else
            m_onStanza(m_stream.children.back());
        m_stream.children.clear();
        m_stanzaSize = 0;
    }
}

void XmlStreamParser::Fail(std::string_view why)
{
    if (m_failure.empty())
        m_failure = why;
}

} // namespace jabber
