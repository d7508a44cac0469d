// The host's common-function service: parameter texts, rounding, dates and
// months, ID checks, temporary files, INI files, ciphers, zip and the text
// transforms the modules rely on.
#pragma once

#include <cstdint>
#include <string>

#include "f_Interface.h"
#include "f_ShareDataIntf.h"
#include "f_SysUtils.h"

namespace kv {

// The host's shared run state: named values the platform reads from another
// process (the shell's state, the current company and month).
struct IRunState : virtual IInterface {
    KV_DECLARE_IID("{E3B6A0F2-5C19-4D8E-9A47-1F2C8D6B3E90}");
    // True when the installation turned the run state off (nothing to save).
    virtual bool IsDisabled() = 0;
    virtual std::string GetValue(const std::string& key) = 0;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
    // Writes every value at once (another process never sees half of them);
    // false when the file cannot be written.
    virtual bool SaveToShareMem() = 0;
    // Takes the values another process saved last; false when there are none.
    virtual bool LoadFromShareMem() = 0;
};

// The kinds of field an in-memory table takes.
enum TMemFieldKind : int { kMemFieldText = 1, kMemFieldFloat = 6, kMemFieldDecimal = 8 };

// An in-memory table that the report print engine reads row by row, in the
// order the rows were posted. Values are kept as the report shows them: a
// text cut at its field's size (in characters), a decimal with its field's
// places, a floating-point number in its shortest form. Field names are
// matched without regard to ASCII case.
struct IMemTable : virtual IInterface {
    KV_DECLARE_IID("{7C2E5B18-0D94-4A6F-B3E1-59A8C4D27F06}");
    // A field of the kind, size (text) and precision (decimal places); before
    // CreateTable only. False for an empty or repeated name, another kind, or
    // a table already made.
    virtual bool AddField(const std::string& name, int kind, int size, int precision) = 0;
    // Makes the table usable; false when it has no field.
    virtual bool CreateTable() = 0;
    // A new row, filled by the SetField calls and kept by Post; false before
    // CreateTable.
    virtual bool Append() = 0;
    // Into the open row; false for a field the table does not have or
    // without an open row.
    virtual bool SetFieldText(const std::string& name, const std::string& text) = 0;
    virtual bool SetFieldFloat(const std::string& name, double value) = 0;
    virtual bool SetFieldCurrency(const std::string& name, Currency value) = 0;
    // False without an open row.
    virtual bool Post() = 0;
    // What the print engine reads.
    virtual int FieldCount() = 0;
    virtual std::string FieldName(int index) = 0;
    virtual int RecordCount() = 0;
    // Empty for a field or row the table does not have.
    virtual std::string FieldText(int row, const std::string& name) = 0;
};

struct IBaseFuncs : virtual IInterface {
    KV_DECLARE_IID("{D5316A9B-D4F8-4416-9E58-8C82FBBF2141}");
    // Positive when staff number a comes after b, negative before, 0 equal.
    virtual int CompareGH(const std::string& a, const std::string& b) = 0;
    // The grids' other sorts of two cell texts, -1, 0 or 1: as numbers
    // (thousands commas allowed), as rates ("3%" or "0.03"), as plain texts
    // (code-point order). A text that is no number sorts before every number.
    virtual int CompareNumber(const std::string& a, const std::string& b);
    virtual int CompareRate(const std::string& a, const std::string& b);
    virtual int CompareText(const std::string& a, const std::string& b);
    // Seals source into target under the key text; false on any failure.
    virtual bool SealFile(const std::string& source, const std::string& target, uint8_t mode,
                          const std::string& keyText) = 0;
    // Opens a sealed file; false, and no target written, when the key is
    // wrong or the file was changed.
    virtual bool UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) = 0;

    // Parameter texts: "key=value;" items, keys without regard to ASCII case;
    // inside a value "=" is written "&eq%" and ";" "&lim%".
    // The value of the first item of the key, unescaped; empty when absent.
    virtual std::string GetParamValue(const std::string& params, const std::string& key) = 0;
    // Replaces the value of the key, or adds the item at the end. False, and
    // the text untouched, for an empty key or one holding "=" or ";".
    virtual bool SetParamValue(std::string& params, const std::string& key, const std::string& value) = 0;
    virtual bool HasParam(const std::string& params, const std::string& key) = 0;
    // Removes every item of the key.
    virtual void DeleteParam(std::string& params, const std::string& key) = 0;

    // The value as its shortest decimal text reads, rounded with halves away
    // from zero (2.675 gives 2.68); decimals are taken within 0..10.
    virtual double RoundTo(double value, int decimals) = 0;
    // Rounded as RoundTo, written with exactly that many decimals, "." as point.
    virtual std::string FormatAmount(double value, int decimals) = 0;
    // "1" and "0".
    virtual std::string BoolToText(bool value) = 0;
    // True for a non-zero integer text or "true" in any case.
    virtual bool TextToBool(const std::string& text) = 0;

    // The tolerant date reading; def when the text is no date.
    virtual TDateTime TextToDate(const std::string& text, TDateTime def) = 0;
    // "yyyymm".
    virtual std::string DateToMonthText(TDateTime date) = 0;
    // First and last day of a "yyyymm" period; the empty date for another text.
    virtual TDateTime MonthFirstDay(const std::string& period) = 0;
    virtual TDateTime MonthLastDay(const std::string& period) = 0;
    // 32 upper-case hexadecimal digits in groups 8-4-4-4-12, usable in file
    // names.
    virtual std::string NewUniqueID() = 0;

    // Resident ID numbers. The 18-digit form of a 15-digit number; any other
    // text comes back unchanged.
    virtual std::string IDNumber15To18(const std::string& number) = 0;
    // Of a 15- or 18-digit number: "yyyy-mm-dd", empty when the number holds
    // no valid date; 1 male, 2 female, -1 when unreadable.
    virtual std::string BirthDateOfIDNumber(const std::string& number) = 0;
    virtual int SexOfIDNumber(const std::string& number) = 0;
    // 0 valid; -1 with the message when the number is not 17 digits and a
    // digit or "X"; 1, with a message too, when the birth date (a real day,
    // not after today) or the check digit is wrong.
    virtual int CheckSFZHM(const std::string& number, std::string& message) = 0;
    // Number of the ID types "30" and "40": not empty, no blank or control
    // character (nothing more is known of their form).
    virtual bool CheckZZHM3040(const std::string& number) = 0;

    // Text checks; an empty text passes none of them.
    virtual bool IsValidEmail(const std::string& text) = 0;
    // 11 digits beginning with 1.
    virtual bool CheckMobilePhone(const std::string& text) = 0;
    // ASCII letters and digits only.
    virtual bool IsLettersOrDigits(const std::string& text) = 0;
    virtual bool IsDigitsOnly(const std::string& text) = 0;
    // Letters and digits only, at least one of each.
    virtual bool IsDigitsAndLetters(const std::string& text) = 0;
    // "*" stands for any run of characters; ASCII letters match without case.
    virtual bool MatchWildcard(const std::string& text, const std::string& pattern) = 0;

    // Zeros in front up to length characters; a longer text stays as it is.
    virtual std::string ZeroFill(const std::string& number, int length) = 0;
    // Single quotes doubled, no quotes around.
    virtual std::string EscapeSQLText(const std::string& text) = 0;
    // The member of a JSON object text as text: a string unquoted, a number
    // or Boolean as JSON writes it, an object or array as compact JSON; empty when
    // absent, null or the text is no object.
    virtual std::string GetJsonValue(const std::string& jsonObject, const std::string& key) = 0;

    // A new empty file (owner-only) in the temporary folder with the
    // extension; empty on failure.
    virtual std::string NewTempFileName(const std::string& extension) = 0;
    // A new empty folder (owner-only) in the temporary folder, named prefix
    // and a unique ending; the installation's, which every start of the
    // client empties. Empty on failure.
    virtual std::string NewTempFolder(const std::string& prefix) = 0;
    // Before writing to a chosen name: makes the name absolute and the folder
    // exist; false when the name is empty, a folder, or cannot be written.
    virtual bool CheckSaveFile(std::string& fileName) = 0;
    // Open in some process, or locked by an office suite.
    virtual bool IsFileInUse(const std::string& fileName) = 0;

    // The "yyyymm" before the given one; empty for a text that is no month.
    virtual std::string PriorPeriod(const std::string& period) = 0;
    // The host process's start argument at the index (0 the program), empty
    // past the last; the host program gives its start parameters as the
    // first.
    virtual std::string ParamStr(int index) = 0;
    // Plain INI files: a missing file, section or key reads as the default;
    // a write creates the file and section as needed.
    virtual std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                                      const std::string& def) = 0;
    virtual bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) = 0;
    virtual bool IniSectionExists(const std::string& file, const std::string& section) = 0;
    virtual void EraseIniSection(const std::string& file, const std::string& section) = 0;
    // Removes everything inside the folder; flag 1 also its sub-folders.
    virtual void ClearFolder(const std::string& folder, int flag) = 0;
    // The cipher of the data files (settings, dictionaries, column layouts)
    // under a key text; false, and no target written, on any failure.
    virtual bool CommonEncryptFile(const std::string& source, const std::string& target, const std::string& key,
                                   int mode) = 0;
    virtual bool CommonDecryptFile(const std::string& source, const std::string& target, const std::string& key,
                                   int mode) = 0;
    // Short texts (keys, passwords) sealed under the installation's own key,
    // as printable text; false when the installation has no key or the text
    // was not sealed by it.
    virtual bool EncryptShortText(const std::string& plain, std::string& sealed) = 0;
    virtual bool DecryptShortText(const std::string& sealed, std::string& plain) = 0;
    // The host's shared-data object (current modules, modal bracket, trace,
    // work state); one for the process.
    virtual IPtr<IShareDataInf> GetShareData() = 0;

    // Bracket every exchange with the tax authority; they nest.
    virtual void BeginNetOperation() = 0;
    virtual void EndNetOperation() = 0;
    // Open brackets.
    virtual int NetOperationDepth() = 0;
    // A text for unique file names: the time to the millisecond and a count.
    virtual std::string FileStamp() = 0;
    // Zips the files (one path a line) into zipFile under their names
    // without folder; false on any failure, and no zip left.
    virtual bool ZipFiles(const std::string& fileList, const std::string& zipFile) = 0;
    // Unpacks into folder (created when missing); the written paths one a
    // line. False when the archive cannot be read or holds an entry whose
    // name is absolute or climbs out of the folder.
    virtual bool UnzipFile(const std::string& zipFile, const std::string& folder, std::string& fileList) = 0;
    // As UnzipFile, refusing an archive of more than maxEntries entries or
    // more than maxBytes unpacked in all (nothing of it is left then). What
    // comes from outside is unpacked with the caps of what the caller expects.
    virtual bool UnzipFileCapped(const std::string& zipFile, const std::string& folder, std::string& fileList,
                                 int maxEntries, int64_t maxBytes) = 0;

    // ---- TaxML documents ----
    // The text as it enters a TaxML element: & < > " ' written as the XML
    // entities, control characters XML cannot carry left out, nothing else
    // changed. Apply it once; the result is markup.
    virtual std::string TaxMLText(const std::string& text) = 0;
    // ---- months and the declaration status file
    // A "yyyymm" month written with a date format such as "yyyy年MM月"; empty
    // for a text that is no month.
    virtual std::string FormatPeriod(const std::string& period, const std::string& format) = 0;
    // The "yyyymm" after the given one; empty for a text that is no month.
    virtual std::string NextPeriod(const std::string& period) = 0;
    // The first day of the date's month, without a time.
    virtual TDateTime FirstDayOfMonth(TDateTime date) = 0;
    // What goes into the declaration status file read by another process:
    // the Base64 (standard alphabet, with padding) of the text's UTF-8
    // bytes. DecodeStatusText undoes it; false for a text that is no Base64.
    virtual std::string EncodeStatusText(const std::string& text) = 0;
    virtual bool DecodeStatusText(const std::string& encoded, std::string& text) = 0;
    // ---- for the main window shell
    // A new GUID in braces, "{8-4-4-4-12}" upper case.
    virtual std::string NewGuidText() = 0;
    // prefix + a text no other call of the process gives (time and count).
    virtual std::string NewUniqueName(const std::string& prefix) = 0;
    // Packs the files (one path a line) into one zip archive, owner-only;
    // false on any failure, and no archive left.
    virtual bool PackFiles(const std::string& fileList, const std::string& archive) = 0;
    // A consistent copy of the database file source at destination (an
    // owner-only file, enciphered as the source is), made through the
    // database layer: the main database through its open connection, any
    // other one opened for the copy. False with nothing left at destination
    // on failure.
    virtual bool TransformFile(const std::string& source, const std::string& destination) = 0;
    // Ends this user's processes of that program name that run from the
    // installation's folder; given the path of a program file, this user's
    // processes of that file that work for the installation (an argument
    // names a path in its folder). The number ended.
    virtual int KillProcess(const std::string& programName) = 0;
    // "yyyymm" with a month 01..12 of the years 1900..9999.
    virtual bool IsValidMonth(const std::string& month) = 0;
    // The month that counts as current for a calendar month: the month
    // itself; an invalid text gives the current calendar month.
    virtual std::string MapCurrentMonth(const std::string& month) = 0;
    // The one run-state object of the process.
    virtual IPtr<IRunState> RunState() = 0;
    // A taxpayer number: 15, 17, 18 or 20 digits and upper-case letters; one
    // of 18 is a unified social credit code with its check character.
    virtual bool CheckNSRSBH(const std::string& text) = 0;
    // A department number: one to three digits.
    virtual bool CheckBMBH(const std::string& text) = 0;
    // ---- for the schedules and their exports
    // First and last day of the month of an income-month text: "yyyymm",
    // "yyyy-mm" or a date of that month; the empty date for another text.
    virtual TDateTime PeriodFirstDay(const std::string& period) = 0;
    virtual TDateTime PeriodLastDay(const std::string& period) = 0;
    // A date text read as TextToDate reads it, without a time; false, and
    // date untouched, when the text is empty or no date.
    virtual bool StrToDate(const std::string& text, TDateTime& date) = 0;
    // A chosen file name an export can write to as it stands: not empty, no
    // folder, no control character, its folder there and writable.
    virtual bool CheckFilePath(const std::string& fileName) = 0;
    // Removes the folder with everything in it (links are removed, never
    // followed); true when it is gone. Refuses an empty name and a root.
    virtual bool RemoveFolder(const std::string& folder) = 0;
    // ---- the integrity mark of stored records
    // A new unique identifier, in the form NewUniqueID gives, that carries
    // the mark of the key: without the key no one makes an identifier that
    // passes VerifyRecordText. Empty for an empty key or on a failure.
    virtual std::string NewMarkedID(const std::string& key) = 0;
    // True when the record text is an identifier NewMarkedID made under
    // the key; false for any other text, a changed digit, or an empty key.
    virtual bool VerifyRecordText(const std::string& key, const std::string& recordText) = 0;
    // ---- filing numbers
    // A text of digits that grows with time (the local time to the
    // millisecond); two calls within one millisecond may give the same text.
    // Stand-ins written before this operation answer empty.
    virtual std::string NewTimeStamp() { return {}; }
    // ---- the print of vouchers
    // The amount in yuan in Chinese capital numerals ("壹仟零壹元伍角整"),
    // "整" after 元 or 角, none after 分; a negative amount begins "负".
    // Stand-ins written before this operation answer empty.
    virtual std::string AmountInWords(Currency) { return {}; }
    // A new empty in-memory table for the print engine; nil from stand-ins.
    virtual IPtr<IMemTable> NewMemTable() { return nullptr; }
    // ---- SQL LIKE patterns
    // The text with "%", "_" and the escape character itself each preceded
    // by kLikeEscape, so that a pattern made of it matches them literally;
    // the statement names the character (LIKE ... ESCAPE '\'). Still to be
    // put into the statement as a quoted literal.
    static constexpr char kLikeEscape = '\\';
    virtual std::string PrepareLikeText(const std::string& text) {
        std::string escaped;
        escaped.reserve(text.size());
        for (char c : text) {
            if (c == '%' || c == '_' || c == kLikeEscape) escaped += kLikeEscape;
            escaped += c;
        }
        return escaped;
    }
    // ---- remembered texts in the user settings
    // The text sealed under the installation's key (EncryptShortText), so
    // that a settings file does not show it; empty when it cannot be sealed.
    virtual std::string EncodeText(const std::string& text) {
        std::string sealed;
        return !text.empty() && EncryptShortText(text, sealed) ? sealed : std::string();
    }
    // What EncodeText sealed; empty for a text this installation did not seal.
    virtual std::string DecodeText(const std::string& sealed) {
        std::string plain;
        return !sealed.empty() && DecryptShortText(sealed, plain) ? plain : std::string();
    }
};

// The host's instance "Default"; raises "创建公共函数集组件接口失败！" when
// the factory cannot give one.
IPtr<IBaseFuncs> GetBaseFuncs();

struct IErrorInfo;

// Error code 2: a message too long for a prompt goes to a new temporary
// file (".~tmp", in the 8-bit code page the views read), and the error's
// text is that file's name. Raises when no file can be made.
void SetMessageFileError(IErrorInfo& error, const std::string& text);
// The error's words: a message file's text (code 2), else its message.
std::string ErrorWords(IErrorInfo& error);

}  // namespace kv
