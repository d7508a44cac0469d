// The demo installation's month: a small company with fifty employees and
// their wages (two of them deducting a donation, with the month's donation
// schedule), entered through the staff and income managers as a clerk
// would, calculated, filed with the loopback simulator, its feedback
// fetched, and the tax paid by three-party agreement; where the
// non-residents' module is installed, two non-residents with a
// consultant's fee, a dividend and a sale of shares of the month, their
// relief, treaty and equity-transfer schedules filled in, left unfiled. Each step reports
// what it did, in the clerks' words.
#pragma once

#include <string>
#include <vector>

namespace kvdemo {

struct TDemoReport {
    std::string Month;          // the income month filed
    int Persons = 0;            // in the register after the run
    int Wages = 0;              // wage rows entered by the run
    std::string Tax;            // the return's tax to pay, two decimals
    std::string State;          // the declaration record's state text
    std::string Payment;        // the declaration's payment state
    bool Filed = false;         // the tax office accepted the month's return
    std::vector<std::string> Lines;  // what each step did
};

// The demo company's registration number (DJXH) with the tax office.
inline constexpr const char* kDemoDjxh = "10113302000099990001";

// The demo company's tax number, under which the tax office keeps its unit.
inline constexpr const char* kDemoTaxNumber = "91330200MA2H8DEM0X";

// The demo's online login, which the simulator of the demo accepts: the
// real-name account with its password and the company's declaration
// password. They are the demo's settings, not the client's: Platform.ini
// of the demo installation may name others ([Platform] DemoAccount,
// DemoPassword, DemoDeclarePassword).
struct TDemoLogin {
    std::string Account, Password, DeclarePassword;
    std::string Name;  // the account's person, who files the returns ([Platform] LoginName)
};
TDemoLogin DemoLogin();

// Registers the demo company over the network, as a clerk's registration
// does (the unit the tax office keeps under its tax number, QY001), unless
// the installation holds it already; the run's credential carries the
// request. The hub must be started. False with the reason.
bool RegisterDemoCompany(const std::string& credential, std::string& error);

// The number of employees of the demo company.
inline constexpr int kDemoEmployees = 50;

// The donation certificates of the demo month's donation schedule.
inline constexpr const char* kDemoDonationVouchers[] = {"ZJHSZ2024000101", "NBCS2024000202"};

// How far the month goes: through to the filed and paid return (the
// headless run), or only to its staff and wages entered, as a clerk finds
// the month on screen before calculating it.
enum class TDemoExtent { Filed, Entered };

// Runs on the started modules and hub of the current installation. A month
// filed and paid before is only reported; without the payment module the
// month is filed only. Wage rows the month already holds are kept, so a
// clerk's changes survive the next run. False with the reason in error
// when a step fails; the report holds the steps up to it.
bool RunDemoReturn(TDemoReport& report, std::string& error, TDemoExtent extent = TDemoExtent::Filed);

}  // namespace kvdemo
