/*
 * Keeps shared type names as character constants, so that the places that use one agree on its
 * spelling. RegistrationTable.cpp opens the namespace before it includes the rows. A late type in
 * a row is looked up by its text, so a changed letter names another type.
 */
#pragma once

/// The late types that more than one place names.
namespace rvx::late_type {

inline constexpr char kAssemblyProduct[] = "ASMPRODUCT";
inline constexpr char kContainer[] = "QOTFeatCont";
inline constexpr char kFlexCurve[] = "QOTKibFlexCurve";
inline constexpr char kInstance[] = "PCCMemZEVInstance";
inline constexpr char kLogicalOccurrence[] = "ZEVLogicalOccurrence";
inline constexpr char kOccurrence[] = "ZEVOccurrence";
inline constexpr char kReference[] = "PCCMemZEVReference";

inline constexpr char kPipingSheet[] = "QOTEOrzWYDPipingExcelTable";
inline constexpr char kPipingTechno[] = "QOTEOrzWYDPipingTechnoTable";
inline constexpr char kHvacSheet[] = "QOTEOrzWYDHvacExcelTable";
inline constexpr char kHvacTechno[] = "QOTEOrzWYDHvacTechnoTable";
inline constexpr char kRacewaySheet[] = "QOTEOrzWYDRacewayExcelTable";
inline constexpr char kRacewayTechno[] = "QOTEOrzWYDRacewayTechnoTable";

}  // namespace rvx::late_type
