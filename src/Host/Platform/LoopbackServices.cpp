#include "LoopbackServices.h"

#include <filesystem>

#include "Installation.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {

bool UseLoopbackServices(int port, int timeoutSeconds, std::string& error) {
    try {
        auto installation = CurrentInstallation();
        if (!installation) throw kv::Exception("没有安装目录");
        const std::string p = std::to_string(port), t = std::to_string(timeoutSeconds);
        const std::string net = installation->App("M9").Path + "AppComs/Net/";
        std::filesystem::create_directories(net);
        kv::SaveStringToFile(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><COMMUNICATIONS><COMMUNICATION>"
            "<NAME>GRSDSFSJSCOMMUNICATION</NAME><SERVERS><SERVER><SERVERIP>http://127.0.0.1</SERVERIP>"
            "<SERVERACTION></SERVERACTION><PORT>" + p + "</PORT></SERVER></SERVERS><TIMEOUT>" + t +
                "</TIMEOUT></COMMUNICATION></COMMUNICATIONS></ROOT>",
            net + "NetCommunication.ncc");
        kv::SaveStringToFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><SERVERIP>http://127.0.0.1</SERVERIP><PORT>" +
                                 p + "</PORT><TIMEOUT>" + t + "</TIMEOUT></ROOT>",
                             net + "SxfwCommunication.ncc");
        const std::string platform = installation->Root() + kPlatformFile;
        kv::TMemIniFile ini;
        ini.SetText(kv::LoadStringFromFile(platform));
        ini.WriteString("Server", "ServerIP", "http://127.0.0.1");
        ini.WriteString("Server", "ServerAction", "sbzx/taxml");
        ini.WriteString("Server", "Port", p);
        ini.WriteString("Server", "Timeout", t);
        kv::SaveStringToFile(ini.GetText(), platform);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kvhost
