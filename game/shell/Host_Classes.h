#pragma once
// The Java classes and signatures the game calls into. The activity class is fixed by the host app; the
// other three paths are ours and match the classes under java/.

#include <string_view>

namespace Host_Classes {
inline constexpr std::string_view Activity = "com/quennet/pavrelo/pavrelo";
inline constexpr std::string_view Base_Activity = "com/quennet/pavrelo/BaseActivity";
inline constexpr std::string_view Share_Bridge = "com/quennet/pavrelo/ShareBridge";
inline constexpr std::string_view Analytics = "com/quennet/pavrelo/GoogleAnalyticsBridge";

// A static method returning the activity (its result is dropped).
inline constexpr std::string_view Activity_Getter = "()Lcom/quennet/pavrelo/pavrelo;";
inline constexpr std::string_view No_Args = "()V";
inline constexpr std::string_view String_Arg = "(Ljava/lang/String;)V";
}  // namespace Host_Classes
