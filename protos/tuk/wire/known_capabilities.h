#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tuk {

using CapabilityGuid = std::array<uint8_t, 16>; // in wire order

struct CapabilityRecord {
    CapabilityGuid guid{};
    std::string_view codeName;
    std::string_view description;
};

consteval CapabilityGuid GuidFromHex(const char (&hex)[33])
{
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    CapabilityGuid guid{};
    for (size_t i = 0; i < guid.size(); ++i)
        guid[i] = static_cast<uint8_t>(digit(hex[2 * i]) << 4 | digit(hex[2 * i + 1]));
    return guid;
}

// X-status i is the row kFirstXStatusRow + i - 1.
inline constexpr int kFirstXStatusRow = 4;
inline constexpr int kXStatusCount = 35;

inline constexpr CapabilityRecord kKnownCapabilities[] = {
    {GuidFromHex("B2EC8F167C6F451BBD79DC58497888B9"), "capXtZers", "Tuk-XtZers"},
    {GuidFromHex("B6074378F50C4AC790925938502D0591"), "capXSVideo", "Tuk-XVideo"},
    {GuidFromHex("E362C1E9121A4B94A6267A74DE24270D"), "capXSPush2Talk", "Push2Talk"},
    {GuidFromHex("67361515612D4C078F3DBDE6408EA041"), "capXSStatuses", "Xtraz MultiUser Chat"},
    {GuidFromHex("01D8D7EEAC3B492AA58DD3D877E66B92"), "capXS1pic", "XStatus(Angry)"},
    {GuidFromHex("5A581EA1E580430CA06F612298B7E4C7"), "capXS2pic", "XStatus(Duck)"},
    {GuidFromHex("83C9B78E77E74378B2C5FB6CFCC35BEC"), "capXS3pic", "XStatus(Tired)"},
    {GuidFromHex("E601E41C33734BD1BC06811D6C323D81"), "capXS4pic", "XStatus(Party)"},
    {GuidFromHex("8C50DBAE81ED4786ACCA16CC3213C7B7"), "capXS5pic", "XStatus(Beer)"},
    {GuidFromHex("3FB0BD36AF3B4A609EEFCF190F6A5A7F"), "capXS6pic", "XStatus(Thinking)"},
    {GuidFromHex("F8E8D7B282C4414290F810C6CE0A89A6"), "capXS7pic", "XStatus(Eating)"},
    {GuidFromHex("80537DE2A4674A76B3546DFD075F5EC6"), "capXS8pic", "XStatus(TV)"},
    {GuidFromHex("F18AB52EDC57491D99DC6444502457AF"), "capXS9pic", "XStatus(Friends)"},
    {GuidFromHex("1B78AE31FA0B4D3893D1997EEEAFB218"), "capXS10pic", "XStatus(Coffee)"},
    {GuidFromHex("61BEE0DD8BDD475D8DEE5F4BAACF19A7"), "capXS11pic", "XStatus(Music)"},
    {GuidFromHex("488E14898ACA4A0882AA77CE7A165208"), "capXS12pic", "XStatus(Business)"},
    {GuidFromHex("107A9A1812324DA4B6CD0879DB780F09"), "capXS13pic", "XStatus(Camera)"},
    {GuidFromHex("6F4930984F7C4AFFA27634A03BCEAEA7"), "capXS14pic", "XStatus(Funny)"},
    {GuidFromHex("1292E5501B644F66B206B29AF378E48D"), "capXS15pic", "XStatus(Phone)"},
    {GuidFromHex("D4A611D08F014EC09223C5B6BEC6CCF0"), "capXS16pic", "XStatus(Games)"},
    {GuidFromHex("609D52F8A29A49A6B2A02524C5E9D260"), "capXS17pic", "XStatus(College)"},
    {GuidFromHex("63627337A03F49FF80E5F709CDE0A4EE"), "capXS18pic", "XStatus(Shopping)"},
    {GuidFromHex("1F7A4071BF3B4E60BC324C5787B04CF1"), "capXS19pic", "XStatus(Sick)"},
    {GuidFromHex("785E8C4840D34C65886F04CF3F3F43DF"), "capXS20pic", "XStatus(Sleeping)"},
    {GuidFromHex("A6ED557E6BF744D4A5D4D2E7D95CE81F"), "capXS21pic", "XStatus(Surfing)"},
    {GuidFromHex("12D07E3EF885489E8E97A72A6551E58D"), "capXS22pic", "XStatus(@)"},
    {GuidFromHex("BA74DB3E9E24434B87B62F6B8DFEE50F"), "capXS23pic", "XStatus(Engineering)"},
    {GuidFromHex("634F6BD8ADD24AA1AAB9115BC26D05A1"), "capXS24pic", "XStatus(Typing)"},
    {GuidFromHex("2CE0E4E57C6443709C3A7A1CE878A7DC"), "capXS25pic", "XStatus(China1)"},
    {GuidFromHex("101117C9A3B040F981AC49E159FBD5D4"), "capXS26pic", "XStatus(China2)"},
    {GuidFromHex("160C60BBDD4443F39140050F00E6C009"), "capXS27pic", "XStatus(China3)"},
    {GuidFromHex("6443C6AF22604517B58CD7DF8E290352"), "capXS28pic", "XStatus(China4)"},
    {GuidFromHex("16F5B76FA9D240358CC5C084703C98FA"), "capXS29pic", "XStatus(China5)"},
    {GuidFromHex("631436FF3F8A40D0A5CB7B66E051B364"), "capXS30pic", "XStatus(De1)"},
    {GuidFromHex("B70867F538254327A1FFCF4CC1939797"), "capXS31pic", "XStatus(De2)"},
    {GuidFromHex("DDCF0EA971954048A9C6413206D6F280"), "capXS32pic", "XStatus(De3)"},
    {GuidFromHex("D4E2B0BA334E4FA598D0117DBF4D3CC8"), "capXS33pic", "XStatus(RuSearch)"},
    {GuidFromHex("CD5643A2C94C4724B52CDC0124A1D0CD"), "capXS34pic", "XStatus(RuLove)"},
    {GuidFromHex("0072D9084AD143DD91996F026966026F"), "capXS35pic", "XStatus(RuJournal)"},
    {GuidFromHex("094600004C7F11D18222444553540000"), "caShortSupport", "Short Caps"},
    {GuidFromHex("094601004C7F11D18222444553540000"), "caVideo", "Video"},
    {GuidFromHex("094601014C7F11D18222444553540000"), "caLiveVideo", "Live Video"},
    {GuidFromHex("094601024C7F11D18222444553540000"), "caCamera", "Camera"},
    {GuidFromHex("094601034C7F11D18222444553540000"), "caMicrophone", "Microphone"},
    {GuidFromHex("094601044C7F11D18222444553540000"), "caLiveAudio", "Live Audio"},
    {GuidFromHex("094601054C7F11D18222444553540000"), "caCallWait", "Available For Call"},
    {GuidFromHex("094601064C7F11D18222444553540000"), "caAca", "AOL Call Alert"},
    {GuidFromHex("094601074C7F11D18222444553540000"), "caMultiAudio", "Multi Audio"},
    {GuidFromHex("094601084C7F11D18222444553540000"), "caMultiVideo", "Multi Video"},
    {GuidFromHex("094601FF4C7F11D18222444553540000"), "caSmartCaps", "Smart Caps"},
    {GuidFromHex("094613464C7F11D18222444553540000"), "caBuddyIcon", "BuddyIcon"},
    {GuidFromHex("094613454C7F11D18222444553540000"), "caDirectIM", "DirectIM"},
    {GuidFromHex("094600014C7F11D18222444553540000"), "caEncrypt", "SecureIM"},
    {GuidFromHex("094613414C7F11D18222444553540000"), "caTalk", "Voice Chat"},
    {GuidFromHex("094613434C7F11D18222444553540000"), "caFTSend", "File Transfer"},
    {GuidFromHex("094613484C7F11D18222444553540000"), "caFTRcv", "File Sharing"},
    {GuidFromHex("094613474C7F11D18222444553540000"), "caAddIns", "Add-Ins Support"},
    {GuidFromHex("0946134B4C7F11D18222444553540000"), "caSendBuddyList", "Send BuddyList"},
    {GuidFromHex("094613424C7F11D18222444553540000"), "caDirectPlay", "Direct Play"},
    {GuidFromHex("094613444C7F11D18222444553540000"), "caRouteFinder", "Tuk DirectConnect"},
    {GuidFromHex("0946134D4C7F11D18222444553540000"), "caUnification", "Tuk Interop"},
    {GuidFromHex("0946134A4C7F11D18222444553540000"), "caGames", "Games Support"},
    {GuidFromHex("0946134A4C7F11D12282444553540000"), "caGames2", "Advanced Chat Features"},
    {GuidFromHex("094613494C7F11D18222444553540000"), "caTukRelay", "Tuk ServerRelay"},
    {GuidFromHex("0946134E4C7F11D18222444553540000"), "caUTF8support", "UTF8 Messages"},
    {GuidFromHex("748F2420628711D18222444553540000"), "caChat", "Chat Support"},
    {GuidFromHex("0946E0004C7F11D12282444553540000"), "caWebSrv", "From Web"},
    {GuidFromHex("97B12751243C4334AD22D6ABF73F1492"), "caRTFsupport", "RTF Messages"},
    {GuidFromHex("A0E93F374C7F11D18222444553540000"), "caUnknown1", "Common Tuk2001/2002"},
    {GuidFromHex("10CF40D14C7F11D18222444553540000"), "caUnknown2", "IM is Tuk2002"},
    {GuidFromHex("0946134C4C7F11D18222444553540000"), "caTukBI", "Tuk Devils"},
    {GuidFromHex("B99708B53A924202B069F1E757BB2E17"), "caTukVoiceChat", "Tuk VoiceChat"},
    {GuidFromHex("2E7A6475FADF4DC8886FEA3595FDB6DF"), "caTuk2001", "IM is Tuk2001"},
    {GuidFromHex("563FC8090B6F41BD9F79422609DFA2F3"), "caTyping", "Typing Notifications"},
    {GuidFromHex("1A093C6CD7FD4EC59D51A6474E34F5A0"), "caXtraz", "Tuk Xtraz Support"},
    {GuidFromHex("178C2D9BDAA545BB8DDBF3BDBD53A10A"), "caLITE4", "IM is TukLite"},
    {GuidFromHex("F2E7C7F4FEAD4DFBB23536798BDF0000"), "caTrilSecureIM", "SecureIM Trillian"},
    {GuidFromHex("97B12751243C4334AD22D6ABF73F1409"), "caTrillian", "IM is Trillian"},
    {GuidFromHex("094913444C7F11D18222444553540000"), "caKXTuk", "IM is KXTuk"},
    {GuidFromHex("DD16F20284E611D490DB00104B9B4B7D"), "caMACTuk", "IM is MacTuk"},
    {GuidFromHex("094913494C7F11D18222444553540000"), "caLTuk", "IM is LTuk"},
    {GuidFromHex("A0E93F374FE9D311BCD20004AC96DD96"), "caSTRTuk", "IM is StrTuk"},
    {GuidFromHex("53494D505F50524F53494D505F50524F"), "caSIMPPro", "Using SimpPRO"},
    {GuidFromHex("7E11B778A3534926A80244735208C42A"), "caRuRambler", "Lsp-RU-Rambler"},
    {GuidFromHex("00E7E0DFA9D04FE19162C8909A132A1B"), "caBgAbv", "Lsp-BG-Abv"},
    {GuidFromHex("4C6B90A33D2D480E89D62E4B2C10D99F"), "caChNetvigator", "Lsp-CH-Netvigator"},
    {GuidFromHex("8ECD90E74F1828F802ECD618A4E9DE68"), "caImplus", "IM is IM+"},
    {GuidFromHex("D3D453198B32403BACC7D1A9E2B5813E"), "caRyvPassMsg", "Ryv-ProtectMsg"},
    {GuidFromHex("032200ACADA14209B850BC01143FAA83"), "caAIMPro", "IM is AIM Pro"},
    {GuidFromHex("ACED89EB6D6748878CB4EACFE47C3D66"), "caDeskShare", "Desktop Share"},
    {GuidFromHex("265251696E7369646500000000000000"), "caRQ", ""},
    {GuidFromHex("53494D20636C69656E74000000000000"), "caSIM", ""},
    {GuidFromHex("97B12751243C4334AD22D6ABF73F1400"), "caKopete", ""},
    {GuidFromHex("4D6972616E64614D0000000000000000"), "caMiranda4", ""},
    {GuidFromHex("4A696D6D200000000000000000000000"), "caJimm", ""},
    {GuidFromHex("4C74756B20636C69656E740000000000"), "caLTukAll", ""},
    {GuidFromHex("6D436861742074756B00000000000000"), "caMChat", ""},
    {GuidFromHex("4B6F706574652054756B202000000000"), "caKopete2", ""},
    {GuidFromHex("563FC8090B6F41527976000000000000"), "caRyv", ""},
    {GuidFromHex("563FC8090B6F41527976202020202021"), "caRyvPDA", "IM is Ryv for PDA"},
    {GuidFromHex("51ADD1907204473DA1A149F4A397A41F"), "caRyvPDASymbian", "IM is Ryv PDA ( Symbian )"},
    {GuidFromHex("563FC8090B6F41527976202020202022"), "caRyvMobile", "IM is Ryv Mobile"},
    {GuidFromHex("7C737502C3BE4F3EA69F015313431E1A"), "caRyvOstrel", "IM is Ryv Ostrel"},
};

} // namespace tuk
