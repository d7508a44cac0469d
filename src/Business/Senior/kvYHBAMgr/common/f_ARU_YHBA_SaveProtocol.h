// How the preferential-treatment filings save: the save-type markers that
// choose insert, update or delete, the word of each in progress and report
// texts, and the saving of a list record by record with its report file
// (error code 2 with the file's path, also on success).
#pragma once

#include <functional>
#include <string>

#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kSaveTypeInsert = "SAVETYPE=INSERT;";
inline constexpr const char* kSaveTypeUpdate = "SAVETYPE=UPDATE;";
inline constexpr const char* kSaveTypeDelete = "SAVETYPE=DELETE;";

enum class TYHBASaveType { Insert, Update, Delete, Other };

// The markers are compared as whole texts.
TYHBASaveType ParseSaveType(const std::string& marker);
// "新增", "更新", "删除"; empty for any other marker.
const char* SaveTypeWord(TYHBASaveType type);

inline constexpr const char* kNothingToSave = "没有可处理的数据。";
// A save type that is none of the three markers.
inline constexpr const char* kWrongSaveType = "参数传入错误：保存类型【%s】";

// "共处理%d条记录，其中：" and a line of the successes and of the failures
// when there are any.
std::string SaveReportText(TYHBASaveType type, int saved, int failed);

// "共处理%d条记录，其中：" and, when there are any, "<word>成功%d条，" and
// "<word>失败%d条，", the last mark turned into "。" (the instalment
// filings' summary, for example 共处理3条记录，其中：新增成功2条，新增失败1条。).
std::string SaveSummary(const std::string& word, int count, int saved, int failed);

// Saves one record: -1 failed, anything else saved.
using TYHBASaveOne = std::function<int(IInterface* record)>;

// Saves every record of the list by itself, in order, under progress
// ("正在<word>[i/n]"); a failure does not stop the others. Then the report
// file is written and the error set to (2, its path). 0 every record
// saved, 1 some, -1 none; -1 without a message for a nil list, with
// (1, kNothingToSave) and no file for an empty one; an exception gives
// (1000001, "[<method>]" and its message) and -1.
int SaveEachRecord(IItems* records, const std::string& marker, IProgressView* progress, IErrorInfo& error,
                   const TYHBASaveOne& saveOne, const char* method);

}  // namespace kv
