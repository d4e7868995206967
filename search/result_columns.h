#pragma once
// The columns of both result lists, in their order.
namespace search {

inline constexpr int kNumberColumn = 0;  // 序号
inline constexpr int kTitleColumn = 1;   // 名称
inline constexpr int kLinkColumn = 2;    // 地址
inline constexpr int kCodeColumn = 3;    // 提取码
inline constexpr int kStateColumn = 4;   // 状态

}  // namespace search
