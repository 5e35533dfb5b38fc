#pragma once

#include "platform/json_fwd.h"

#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace velmora {

/// The editing proxies that a shoot asks for.
enum class ProxyPreset { off, proResProxy720, proResProxy1080 };

inline constexpr std::array allProxyPresets{ProxyPreset::off, ProxyPreset::proResProxy720,
                                            ProxyPreset::proResProxy1080};

QString label(ProxyPreset preset);
QString rawValue(ProxyPreset preset);
std::optional<ProxyPreset> proxyPresetFromRawValue(const QString& text);

/// The frame that a proxy must fit into.
QSize maximumSize(ProxyPreset preset);

/// The name of the folder that holds proxies of this size.
QString folder(ProxyPreset preset);

void to_json(Json& json, ProxyPreset preset);
void from_json(const Json& json, ProxyPreset& preset);

} // namespace velmora
