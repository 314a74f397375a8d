#pragma once

// The steps of a merge, a split and the branch positions, as the tables and sweeps of their faults name them.
namespace test {

// What a merge, a split and the branch positions pass over when a call below them fails, as they may. Each leaves a
// model other than that of the run without the fault, but what it keeps.
inline constexpr const char* kCarriedPoint =
    "the carrying of a point: one whose copy cannot be pasted, finished or told apart is made anew where it stood";
inline constexpr const char* kBranchImports =
    "the deletion of an import that a branch point leaves, which stays if it must";
inline constexpr const char* kEndConnection =
    "the end connection: without the discipline the far end stays as it is, and an old port reference stays if it "
    "cannot be deleted";
inline constexpr const char* kJunction =
    "the junction's clean-up, which leaves the junction as it is where its points cannot be read or its corner made";
inline constexpr const char* kCompatibility =
    "the compatibility check, which refuses the merge where it cannot be made";
inline constexpr const char* kLayers = "the resizing of the layers, which keeps a layer whose thickness cannot be read";
inline constexpr const char* kRelinkedEnd =
    "the relinking of an insulation's end, which names the end and removes the node that it leaves where it can";
/// Not passed over: a query of the branch ports at the survivor's junction point that fails is not one that found none,
/// as a branch port would then lose the point that it counts from.
inline constexpr const char* kBranchPortQuery = "the query of the branch ports that count from the junction point";
/// Not passed over: a relink whose old node cannot be read would leave that node behind under the end's name.
inline constexpr const char* kOldEndNode = "the reading of the node that a relinked insulation end leaves";
inline constexpr const char* kActivation = "the activation of the copy's geometric route, whose result is not asked";
inline constexpr const char* kRemoval =
    "the clean-up of what hung on the points that leave a half, whose result is not asked";
inline constexpr const char* kCarriedBranchImports =
    "the deletion of the imports that a carried branch point leaves, which stay if they must";
inline constexpr const char* kSplitEndConnection =
    "the end connection's old port reference, which stays if it cannot go";
inline constexpr const char* kStraddling = "the cut of the insulations at the split, whose result is not asked";
inline constexpr const char* kParallelPoints = "the cut of the parallel points at the split, whose result is not asked";
inline constexpr const char* kParallelRouteListing =
    "the listing of the parallel routes, which leaves out a route or a parallel point that does not answer as one, or "
    "whose first reference cannot be read";
inline constexpr const char* kParallelRouteUpdate =
    "the rebuilding of the parallel routes on the copy, whose result is not asked";
inline constexpr const char* kHiding =
    "the hiding of the copy's geometry, which goes on past a feature that it cannot hide";
inline constexpr const char* kReattachment = "the re-attachment of the copy's insulations, whose result is not asked";
inline constexpr const char* kBranchQueries = "the query of the branch points, which gives none when it fails";
inline constexpr const char* kBranchPosition =
    "a branch point whose position or length cannot be read, which stays as it is";

}  // namespace test
