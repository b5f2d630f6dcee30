#pragma once

#include "app/ui/smiley_pack.h"
#include "platform/ui/bubble.h"

// The bodies of bubbles. Whatever a peer wrote or is called appears as text, never as markup.

BubbleContent TextBody(const CRyvString& text);

// With its line breaks, and its first few smilies as pictures.
BubbleContent MessageBody(const CRyvString& text, const CSmileyPack::List& smilies);

BubbleContent StatusBody(const CRyvString& alias, bool signedOn, const CRyvString& account);
