// What the units of the TaxML file channel share: the channel, the content
// file among an answer's files, the answer documents read as XML, the
// members of their lines, and the text that tells the user a deduction
// still waits for its feedback.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "f_NetMgrIntf.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

inline constexpr const char* kMalformedDetailText = "处理欠税明细信息出错！具体信息：欠税明细文件非法！";

// The network manager of the TaxML-over-HTTP channel.
IPtr<INetManager> TaxMLChannel();

// The channel's answers -1, 8001, 9001 and 9002, which end an exchange as a
// failure; 9999 (the office busy) besides them.
bool FailedAnswer(int posted);
inline constexpr int kBusyAnswer = 9999;

// The answer's files after a post. The head "SB_HEAD.xml" (any case) is read
// by the channel, which may have taken it out of the list already.
struct TAnswerFiles {
    int Count = 0;        // every response file, the head included
    std::string Content;  // the last file that is not the head; empty when none
};
TAnswerFiles AnswerFilesOf(INetInfo& answer);

// True when the channel's request was refused before the office did anything
// with it (never sent, or refused by the answer's head).
bool RequestRefused(INetInfo& request);

// Reads an answer document; false when the file holds no document element.
// A file that is no well-formed XML raises, naming it as what.
bool LoadAnswerDocument(const std::string& path, const std::string& what, pugi::xml_document& doc);

// The trimmed text of the line's member; empty when absent.
std::string MemberText(const pugi::xml_node& line, const char* name);
TDate MemberDate(const pugi::xml_node& line, const char* name);
// The line number: 0 when absent, -1 when it is no integer.
int32_t MemberLineNumber(const pugi::xml_node& line, const char* name);

// A number member: absent (or blank), a decimal, or a text that is none.
struct TMemberNumber {
    bool Present = false;
    bool Valid = true;
    Currency Value;
};
TMemberNumber MemberNumber(const pugi::xml_node& line, const char* name);

// "[SDYF][BBLB]" and CR LF for every batch, then the advice that the
// feedback is fetched at the next login or with 【更新状态】.
std::string AwaitedFeedbackText(ITaxPayG3PCItems& batches);

}  // namespace kv
