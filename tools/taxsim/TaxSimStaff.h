// The staff services of the peer: a registry of persons per agent, keyed by
// the authority's ID type and number, answering submission, verification,
// searches and downloads from it.
//
// NP001 {kjywrdjxh, kjywrmc, kjywrnsrsbh, bmbh, nsrlxDm, ryxxLb[...]} (a body
// in pure ASCII, at most 50 persons, every person key present with its JSON
// type, dates "yyyy-MM-dd" or "", known ID-type codes, the requester's djxh)
// answers data [{sfzjlxDm, sfzjhm, code "SUCCESS" or a refusal, message,
// zrrdah, nsrsbh, sfyzzt, yhkyzzt, btgyy}]: an accepted person gets a file
// number and taxpayer number, kept from then on.
// NP002 {djxh, bmbh, gjhdqdm, xm, sfzjlxdm, sfzjhm, nsrsbh}: the person by ID
// or taxpayer number, or a FAIL "DTDJ1128".
// NP003 {djxh, bmbh, zrrdahs[...]} (numbers or texts) answers [{zrrdah,
// sfyzzt}]; NP010 [{zrrdah, yhzh}...] answers [{zrrdah, yhkyzzt}].
// NP005 {djxh, bmbh, zrrdah} the name {xm}; without bmbh the person's
// identities [{jybz, sfzjlxDm, sfzjhm, xm}]. NP004 {zrrdah}: the main file
// number, the numbers merged into it and the other identities. NP009
// {zrrdah, bmbh} takes a merged number off. NP007 {code, zrrdah, bmbh}
// gives a token and the agent's file numbers; NP008 {token, zrrdahList}
// (a token of NP007, at most 50 texts) the persons, each with type.
//
// Control: POST /taxsim/staff {"djxh", "persons": [...], "refuse":
// {sfzjhm: code}, "limit": true|false, "zrrdah": {sfzjhm: number},
// "sfyzzt": {sfzjhm: state}, "yhkyzzt": {sfzjhm: state}, "merged": {main:
// [numbers]}} seeds persons (registry objects in the peer's field names,
// csrq in milliseconds) and scripts states and refusals; GET
// /taxsim/staff?djxh= reads the registry.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kStaffBadRequest = "10060";
inline constexpr const char* kStaffLimitCode = "KA_BUSINESS_VALID_ERROR_ZRRXXABPLCL_CGCS";
inline constexpr const char* kStaffUnknownPerson = "DTDJ1128";
inline constexpr const char* kStaffOtherName = "NC_BUSINESS_VALID_ERROR_DATA_DTDJ1077";

void RegisterStaffHandlers(TSimulator& sim);

}  // namespace taxsim
