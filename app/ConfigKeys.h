#pragma once

// Every configuration key of the program, named once. Defaults differ between readers
// and stay with each reader.
namespace Key {

// Root group.
inline constexpr char Autostart[] = "autostart";
inline constexpr char CacheFolder[] = "katalogCache";
inline constexpr char StyleSheet[] = "style";
inline constexpr char SelectedChannel[] = "oknostart";
inline constexpr char StartChannel[] = "kanalStartowyNr";
inline constexpr char StartChannelAbsolute[] = "/kanalStartowyNr";
inline constexpr char MainOnTop[] = "wierzch";
inline constexpr char ShowOnce[] = "tylkoRaz";
inline constexpr char Notify[] = "powiadamiaj";
inline constexpr char Sound[] = "dzwiek";
inline constexpr char UseProxy[] = "czyproxy";
inline constexpr char ProxyAuth[] = "czyProxyAuth";
inline constexpr char ProxyServer[] = "proxySerwer";
inline constexpr char ProxyPort[] = "proxyPort";
inline constexpr char ProxyUser[] = "proxyUser";
inline constexpr char ProxyPass[] = "proxyPass";
inline constexpr char InstalledVersion[] = "wersja";
inline constexpr char AnnouncedVersion[] = "nowaWersja";
inline constexpr char VersionCounter[] = "liczW";
inline constexpr char PortalTag[] = "bv";

// The user's channels: one entry per channel, named by its id, holding its URL.
inline constexpr char ChannelGroup[] = "BROLAVEKRSS";
inline constexpr char ChannelGroupTemp[] = "BROLAVEKRSS_tmp";

// Window names; per-window keys are the window name followed by one of the suffixes.
inline constexpr char MainWindow[] = "brolavekOkno";
inline constexpr char TickerBarWindow[] = "brolavekpasek";
inline constexpr char PopupWindow[] = "OknoPowiadomienia";
inline constexpr char HeadlineLabel[] = "tekstTytul";
inline constexpr char DefaultLabel[] = "staticText";

inline constexpr char PosX[] = "/pos.x";
inline constexpr char PosY[] = "/pos.y";
inline constexpr char SizeX[] = "/size.x";
inline constexpr char SizeY[] = "/size.y";
inline constexpr char Edge[] = "/krawedz";
inline constexpr char BackgroundR[] = "/kolorbg.R";
inline constexpr char BackgroundG[] = "/kolorbg.G";
inline constexpr char BackgroundB[] = "/kolorbg.B";
inline constexpr char Font[] = "/font";

}  // namespace Key
