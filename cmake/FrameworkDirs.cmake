# The framework's header folders. Headers are included by their bare names,
# so each folder is on the include path of whatever compiles framework code:
# the core units, the host's service interfaces (HostIntf/), the contracts
# between modules by the module that owns them (ModuleIntf/<module>/) and the
# machinery the return modules share (Returns/<job>/).
cmake_path(SET KV_FRAMEWORK_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../src/Common/Framework")
set(KV_FRAMEWORK_INCLUDE_DIRS
  ${KV_FRAMEWORK_DIR}
  ${KV_FRAMEWORK_DIR}/HostIntf)
foreach(owner Common YKYJ FJM FLSD SCJY XSGZR YHBA ZXFJKC TaxPay)
  list(APPEND KV_FRAMEWORK_INCLUDE_DIRS ${KV_FRAMEWORK_DIR}/ModuleIntf/${owner})
endforeach()
foreach(job category declaration income relief equity workbooks)
  list(APPEND KV_FRAMEWORK_INCLUDE_DIRS ${KV_FRAMEWORK_DIR}/Returns/${job})
endforeach()
