#pragma once

#include "protos/jabber/xml/xml_node.h"

#include <functional>

namespace jabber {

// Reads an XML stream as it trickles in, and holds no more than the stanza that is on its way. It is tolerant and does
// not validate. Where the input is cut into pieces makes no difference to what comes out.
class XmlStreamParser {
public:
    // An element that exceeds one of these is dropped with all that it holds. Depth counts the stream element.
    static constexpr size_t kMaxTokenLength = 50;
    static constexpr size_t kMaxDepth = 32;
    // What one stanza may take in memory, its attributes and the names of its dropped elements included. It is the
    // only bound on an attribute. A roster of 10,000 contacts takes about a fifth of it.
    static constexpr size_t kMaxStanzaSize = 32 << 20;

    using Callback = std::function<void(const XmlNode&)>;

    // `onStreamEnd` runs when the stream element has closed, after which nothing more belongs to that stream.
    XmlStreamParser(Callback onStreamStart, Callback onStanza, std::function<void()> onStreamEnd = {});

    // Handles every complete construct and returns the number of bytes consumed. The next call must begin with the
    // rest. Returns nothing when the stream cannot be read any further.
    std::optional<size_t> Feed(std::string_view input);
    // Why the stream cannot be read, in words for a log; empty while it can.
    std::string_view Failure() const { return m_failure; }

    // For a callback: makes Feed return as soon as the callback has.
    void Stop() { m_stopped = true; }

    // Starts over with a new stream. Not for a callback, whose node this frees.
    void Reset();

private:
    // Each takes the construct at the start of the input and returns its length, or 0 while it is incomplete.
    size_t TakeConstruct(std::string_view input);
    size_t TakeText(std::string_view input);
    size_t TakeSection(std::string_view input);
    size_t TakeTag(std::string_view input);
    size_t TakeDeclaration(std::string_view input);
    size_t FindEnd(std::string_view input, size_t start, std::string_view terminator);
    size_t FindTagEnd(std::string_view input);
    size_t FindDeclarationEnd(std::string_view input);

    void OnText(std::string_view escaped);
    void OnTag(std::string_view content);
    void OnEndTag(std::string_view name);
    void Drop(std::string_view name);
    void ForgetDropped(size_t count);
    bool Open(std::string_view name, std::string_view attributeText);
    void Close();
    void Fail(std::string_view why);
    bool Failed() const { return !m_failure.empty(); }
    bool InStanza() const { return m_open.size() > 1; }
    bool InDropped() const { return !m_dropped.empty(); }

    Callback m_onStreamStart;
    Callback m_onStanza;
    std::function<void()> m_onStreamEnd;

    XmlNode m_stream;
    // The open elements, the stream first. Only the last one gains children, so none of them moves.
    std::vector<XmlNode*> m_open;
    // The names of the open elements that are being dropped, innermost last. An end tag that does not match the
    // innermost element closes the nearest one that it names, dropped or not, so that a stanza with a missing end tag
    // still ends. One that names none of them leaves no way to tell where the stanza ends. A search either closes
    // what it passed or ends the stream, so no name is searched twice.
    std::vector<std::string> m_dropped;
    size_t m_stanzaSize = 0;

    // How far the incomplete construct has been searched for its end, and the quote that is open there. A declaration
    // also has its bracketed part, and comments and instructions inside that, whose terminator is then awaited.
    size_t m_searched = 0;
    char m_quote = 0;
    int m_brackets = 0;
    std::string_view m_sectionEnd;

    bool m_afterElement = false;
    bool m_stopped = false;
    std::string_view m_failure;
};

} // namespace jabber
