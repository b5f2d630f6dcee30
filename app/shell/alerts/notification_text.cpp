/*
 * Turns text into the body of a bubble, once as markup and once plain. Names and messages go
 * through Escaped before they are joined to tags, while the plain form keeps them as they came.
 * For messages, FindSmilies searches the raw text and MessageBody escapes the pieces between the
 * pictures one by one, so the positions found stay valid.
 */
#include "app/shell/alerts/notification_text.h"

#include "app/ui/app_resources.h"

#include <algorithm>
#include <map>

namespace {

constexpr size_t kMostSmilies = 5;

CRyvString Escaped(CRyvString text)
{
    // The ampersand has to go first: if it came after the others it would hit their results too,
    // and "<" would end as "&amp;lt;".
    text.Replace(u"&", u"&amp;");
    text.Replace(u"<", u"&lt;");
    text.Replace(u">", u"&gt;");
    text.Replace(u"\"", u"&quot;");
    text.Replace(u"\r\n", u"\n");
    text.Replace(u"\n", u"<br>");
    return text;
}

struct FoundSmiley {
    int end;
    Bitmap picture;
};

// By where they start. Of two codes that overlap, the one that comes first in the pack wins.
std::map<int, FoundSmiley> FindSmilies(const CRyvString& text, const CSmileyPack::List& smilies)
{
    std::map<int, FoundSmiley> found;
    for (const auto& smiley : smilies) {
        for (const CRyvString& code : smiley->codes) {
            // An empty code has no length to move the search on by, and a smiley without frames
            // has no picture, so both are passed over.
            int start = code.IsEmpty() || smiley->frames.empty() ? -1 : text.Find(0, code);
            while (start >= 0 && found.size() < kMostSmilies) {
                const int end = start + code.GetLength();
                const auto overlaps = [&](const auto& other) { return other.first < end && start < other.second.end; };
                // If an earlier find overlaps, the search goes on behind that one: with ":-)"
                // taken from 0 to 3, the code ":-))" at 0 is skipped and looked for again from 3.
                auto taken = std::ranges::find_if(found, overlaps);
                if (taken == found.end())
                    taken = found.emplace(start, FoundSmiley{end, smiley->frames.front().bitmap}).first;
                start = text.Find(taken->second.end, code);
            }
        }
    }
    return found;
}

BubbleContent Body(const CRyvString& html, const CRyvString& plain)
{
    return {.body = std::u16string(html.View()), .plainBody = std::u16string(plain.View())};
}

} // namespace

BubbleContent TextBody(const CRyvString& text)
{
    return Body(Escaped(text), text);
}

BubbleContent MessageBody(const CRyvString& text, const CSmileyPack::List& smilies)
{
    CRyvString html;
    std::vector<Bitmap> pictures;
    int done = 0;
    // The finds come by ascending start and do not overlap, so the piece before each has a length
    // of zero or more.
    for (const auto& [start, smiley] : FindSmilies(text, smilies)) {
        html += Escaped(text.Substring(done, start - done)) + u"<img src=\"picture:" +
                CRyvString::FromNumber(pictures.size()) + u"\" style=\"vertical-align:middle\" border=\"0\" />";
        pictures.push_back(smiley.picture);
        done = smiley.end;
    }
    BubbleContent content = Body(html + Escaped(text.Substring(done)), text);
    content.pictures = std::move(pictures);
    return content;
}

BubbleContent StatusBody(const CRyvString& alias, bool signedOn, const CRyvString& account)
{
    const CRyvString status = Text(signedOn ? TextId::Online : TextId::Offline);
    const CRyvString color = signedOn ? u"#000088" : u"#880000";
    return Body(CRyvString(u"<center><B>[ ") + Escaped(alias) + u" ]</B></center><center><font color=\"" + color +
                    u"\"><B>" + status + u"</B></font></center><br><center>" + Escaped(account) + u"</center>",
                CRyvString(u"[ ") + alias + u" ]\n" + status + u"\n" + account);
}
