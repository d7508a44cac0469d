// The host's menu manager: the menus of the host's main window, each item a
// function of a module named by its function code (the sub-application code,
// "300-" and four two-digit groups, e.g. "M9300-06-01-00-00").
#pragma once

#include <string>

#include "f_Interface.h"

namespace kv {

struct IMenuManager : virtual IInterface {
    KV_DECLARE_IID("{A2FFA8D3-1399-48B4-BE4B-E17E584261FB}");
    // Builds the menus afresh from the host's menu file, every item shown;
    // the client passes the menu code "00" (all menus). 0 on success, -1
    // when the menu file cannot be read.
    virtual int InitMenus(const std::string& menuCode) = 0;
    // Shows or hides the item of the function code; a code no item has is
    // ignored.
    virtual void ShowMenu(const std::string& funcCode) = 0;
    virtual void HideMenu(const std::string& funcCode) = 0;
    // The function codes the shell opens by role: the staff register, the
    // tax payment, and the code of the payment menu. False, and the code
    // empty, when the menu file names none.
    virtual bool GetStaffFuncCode(std::string& funcCode) = 0;
    virtual bool GetPayTaxFuncCode(std::string& funcCode) = 0;
    virtual bool GetPayMenuCode(std::string& funcCode) = 0;
    // The entry the platform runs for a menu code ("300-" and the view
    // code, "300-06-03-01-00"): the function code of the menu item or
    // module function that carries it ("M9300-06-03-01-00"); empty when
    // none does.
    virtual std::string GetMenuEntry(const std::string& menuCode) = 0;
    // The menus a tax-information update shows or hides: the reduction
    // items' function; the menu of the companies flagged SFZDGS and the
    // function it gates. False, and the code empty, when the menu file
    // names none.
    virtual bool GetReliefFuncCode(std::string& funcCode) = 0;
    virtual bool GetZDGSMenuCode(std::string& menuCode) = 0;
    virtual bool GetZDGSFuncCode(std::string& funcCode) = 0;
    // Whether a menu of the menus built carries the code.
    virtual bool HasMenuCode(const std::string& menuCode) = 0;
};

// Cached; a failure is logged as "[MenuManager]创建代理版管理接口失败！" and
// gives nil.
IPtr<IMenuManager> GetMenuManager();

}  // namespace kv
