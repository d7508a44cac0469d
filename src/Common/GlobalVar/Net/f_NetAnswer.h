// What the channels read out of texts from outside: the JSON answers of the
// services, the feedback head file of the TaxML channel and the
// communication files naming the servers. Pure functions: no hub, no I/O.
#pragma once

#include "f_NetCommunication.h"

#include <string>

namespace kv {

// Member names of an answer's error: the main and cloud services, and the
// tax-risk service.
struct TAnswerKeys {
    const char* Code;
    const char* Message;
    const char* Reason;
};
inline constexpr TAnswerKeys kServiceAnswerKeys{"errorCode", "errorMessage", "reason"};
inline constexpr TAnswerKeys kSxfwAnswerKeys{"code", "content", "cause"};

struct TJsonAnswer {
    // False when the text is no JSON object.
    bool Valid = false;
    std::string Type, Code, Message, Reason;
};
// A member reads as its string, "null" for a JSON null, empty when absent,
// and as JSON text otherwise.
TJsonAnswer ReadJsonAnswer(const std::string& text, const TAnswerKeys& keys = kServiceAnswerKeys);
bool IsJsonObject(const std::string& text);
// A request body: a JSON object, or a non-empty list of objects (the
// services that take one record per element).
bool IsJsonRequestBody(const std::string& text);
// The object text with the member added or replaced; false when the text is
// no JSON object.
bool SetJsonMember(std::string& objectText, const std::string& name, const std::string& value);
// {"yblsh": ...}
std::string FeedbackPollBody(const std::string& yblsh);

// The feedback head file SB_HEAD.xml.
struct TSBHead {
    enum TState { NotXml, NoError, Incomplete, Error };
    TState State = NotXml;
    std::string Code, Text;  // Code trimmed
};
TSBHead ReadSBHead(const std::string& xml);


// SxfwCommunication.ncc: SERVERIP, PORT and TIMEOUT under the document
// element, as texts; false when the file is no XML document.
struct TSxfwServerTexts {
    bool HasServer = false, HasPort = false, HasTimeout = false;
    std::string Server, Port, Timeout;
};
bool ReadSxfwCommunication(const std::string& xml, TSxfwServerTexts& texts);

}  // namespace kv
