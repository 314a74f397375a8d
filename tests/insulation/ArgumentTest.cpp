/*
 * Plays tables of calls against one insulated pipe and one valve, through the facade, the
 * insulated route, the insulated part and the insulation's own view. A row makes its call, writes
 * what the outputs hold afterwards, and is compared by return code and by that text. Outputs are
 * mostly filled with recognisable values first, so that one left alone differs from one that was
 * reset. Two of the tests also take a picture of the pipe before their table and compare it
 * afterwards, because a call may return the right code and still have changed the model.
 */
#include <functional>
#include <memory>
#include <sstream>

#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxRoute.h>

#include "tests/insulation/Picture.h"

// What each operation of the insulation answers to arguments that are missing, out of range, of the wrong kind, or
// outputs that come in holding something.
namespace test {
namespace {

// One row of a table. The call is kept as a function so that Check can run it later, which means
// that whatever it captures by reference has to live until Check returns.
struct Call {
  const char* name;
  /// Makes the call, and writes what its outputs hold.
  std::function<HRESULT(std::ostream& outputs)> make;
  HRESULT code;
  // Stays empty for a call with no outputs to show. Check compares it all the same, so such a row
  // must write nothing.
  std::string outputs = "";
};

// Goes on after a mismatch, so one run shows each row that differs, by its name. The rows share
// one fixture and run in order; a call that changed the model could therefore upset the rows after
// it.
void Check(const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    std::ostringstream outputs;
    EXPECT_EQ(call.make(outputs), call.code) << call.name;
    EXPECT_EQ(outputs.str(), call.outputs) << call.name;
  }
}

/// Three insulations end to end: the first from the first node of the pipe, the last up to its last node.
class ArgumentTest : public InsulatedPipeTest {
 protected:
  // Writes one letter for each entry, in list order, so that an expected text fixes order and
  // number as well as content. Anything other than the three insulations becomes a question mark;
  // a valve_ that was put into a list beforehand and not cleared out shows up that way.
  std::string Names(const QOTListPtrQOTBaseUnknown& insulations) const {
    std::string names;
    for (QOTBaseUnknown* insulation : insulations) {
      names += insulation == first_ ? "F" : insulation == inner_ ? "I" : insulation == last_ ? "L" : "?";
    }
    return names;
  }

  const OccurrenceHandle first_ = Insulate(pipe_, {1, 2, 5});
  // Runs against the order of the nodes, from 6 back to 2, so its first end is at the higher node.
  // The numbers are the start node, the end node and the thickness in millimetres.
  const OccurrenceHandle inner_ = Insulate(pipe_, {6, 2, 20});
  const OccurrenceHandle last_ = Insulate(pipe_, {6, 8, 10});
  // Serves both as an insulated part and as an object of the wrong kind wherever a route, a node
  // or an insulation is expected. Its single port carries a nominal size, which the port analysis
  // reports.
  const OccurrenceHandle valve_ = PlacePart(Root(), {.ports = {{.attributes = {{"V_NominalSize", Value::Text("100")}}}},
                                                     .body = {{{0, -50, -50}, {100, 50, 50}}}});
  const QOTIRvxInsulationRoute_var insulation_{inner_};
};

TEST_F(ArgumentTest, TheFacade) {
  // The same facade interface is asked for on a part, since several operations answer differently
  // for a part and for a route.
  const QOTIRvxInsulated_var part(valve_);
  Check({
      {"CheckSpanOverlap without its result", [&](std::ostream&) { return facade_->CheckSpanOverlap(3, 4, nullptr); },
       E_INVALIDARG},
      {"CheckSpanOverlap of a part",
       [&](std::ostream& out) {
         // 7 is not an answer the row accepts: the call fails, yet it has to set the verdict to
         // -1.
         int verdict = 7;
         const HRESULT result = part->CheckSpanOverlap(3, 4, &verdict);
         out << verdict;
         return result;
       },
       E_INVALIDARG, "-1"},
      {"SetPartInsulationValue of a part",
       [&](std::ostream&) { return part->SetPartInsulationValue(inner_, nullptr, 0.1, nullptr); }, E_NOTIMPL},
      {"ComputeInsulationPorts of a route",
       [&](std::ostream& out) {
         // The count, the ports and the sizes come in filled. A route has no port analysis to
         // give, so the call fails, but the four zeros in the expected text show that it empties
         // its outputs all the same.
         int count = 7;
         QOTListValQOTBaseUnknown_var ports{pipe_};
         QOTRawCollPV groups;
         QOTListValQOTUnicodeString sizes{"stale"};
         const HRESULT result = facade_->ComputeInsulationPorts(count, ports, groups, sizes);
         out << count << " " << ports.Size() << " " << groups.Size() << " " << sizes.Size();
         return result;
       },
       E_FAIL, "0 0 0 0"},
      {"SetInsulationAttributes of nothing",
       [&](std::ostream&) { return facade_->SetInsulationAttributes(nullptr, "Foam", 0.1); }, E_INVALIDARG},
      {"SetInsulationType of nothing", [&](std::ostream&) { return facade_->SetInsulationType(nullptr, "Foam"); },
       E_INVALIDARG},
      {"SetInsulationType to nothing", [&](std::ostream&) { return facade_->SetInsulationType(inner_, ""); },
       E_INVALIDARG},
      {"RemoveInsulations of a part that has none", [&](std::ostream&) { return part->RemoveInsulations({}); },
       S_FALSE},
  });
  // Read after the table: the refused calls, among them the one that sets an empty type on inner_,
  // must leave its type as it was.
  QOTUnicodeString type;
  insulation_->GetInsulationType(type);
  EXPECT_EQ(type, "Mineral wool");
}

TEST_F(ArgumentTest, TheInsulatedRoute) {
  // The operations take node indices by address, with null for an index that is not given. The
  // table gives the values from 0 to 9 an address each, so that rows can pass 0, which is no node,
  // and 9, which is beyond the last node, 8.
  const int nodes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int* node = &nodes[1];  // node[i] is i
  // Two nodes are the fewest that make a segment. The row that splits on this route expects
  // E_FAIL, since there is no room for a cut between its ends.
  const OccurrenceHandle shortPipe = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const OccurrenceHandle stub = AddRoute(Root(), {.points = {{0, 0, 0}}});
  // An insulation without a span, for the InsulateSpan rows to work on. It is made before the
  // picture is taken, so it cannot count as a change itself.
  const OccurrenceHandle empty = AddInsulation(pipe_);
  // Turns a lookup, given as a pointer to a member function, into a row's call. The inner lambda
  // copies its captures because the index and the object are parameters here and are gone by the
  // time Check runs the row. Both outputs come in set, so the expected "0 " proves that found was
  // cleared and the list emptied.
  const auto lookUp = [&](auto lookup, const int* index, QOTBaseUnknown* object) {
    return [=, this](std::ostream& out) {
      bool found = true;
      QOTCountedList insulations = Lending(valve_);
      const HRESULT result = (*route_.*lookup)(index, object, &found, &insulations);
      out << found << " " << Names(insulations);
      return result;
    };
  };
  const auto atPoint = [&](double along) {
    return [=, this](std::ostream& out) {
      bool found = true;
      QOTCountedList insulations = Lending(valve_);
      const HRESULT result = route_->GetInsulationsAtPoint(OnPipe(along), pipe_, &found, &insulations);
      out << found << " " << Names(insulations);
      return result;
    };
  };
  // Inside the inner lambda the index is a copy of its own, so its address holds for the whole
  // call. The flag list comes in with a 7, which would be printed if the operation only appended.
  const auto endingAt = [&](int index) {
    return [=, this](std::ostream& out) {
      bool found = true;
      QOTCountedList insulations = Lending(valve_);
      QOTCountedList endPoints = Lending(valve_);
      // A flag of 1 says that the insulation ends here with its first end, and 0 with its second.
      // Hence "1 F 1 1" at node 1, where first_ starts, and "1 L 1 0" at node 8, where last_
      // stops.
      QOTRawCollint atFirstEnd{7};
      const HRESULT result =
          route_->GetInsulationsEndingAtNode(&index, nullptr, &found, &insulations, &endPoints, &atFirstEnd);
      out << found << " " << Names(insulations) << " " << endPoints.Size() << " ";
      for (const int flag : atFirstEnd) out << flag;
      return result;
    };
  };
  const auto covering = [&](int index) {
    return [=, this](std::ostream& out) {
      OwnedList list;
      const HRESULT result = route_->GetInsulationsCoveringNode(index, list.Out());
      // Tells an empty list from none at all. At node 0 the call fails, yet the expected text is
      // empty rather than "no list", so the caller still receives a list.
      out << (list.IsGiven() ? "" : "no list ") << Names(list.Take());
      return result;
    };
  };
  const auto split = [&](const QOTIRvxInsulatedRoute_var& route, const QOTListPtrQOTBaseUnknown* insulations,
                         const int* nodeA, const int* nodeB) {
    // The route is captured by copy on purpose: for shortPipe the parameter is bound to a
    // temporary made by conversion, which is gone before the row runs. The lists and indices are
    // captured as pointers and have to outlive the table.
    return [=, this](std::ostream& out) {
      QOTCountedList created = Lending(valve_);
      const HRESULT result = route->SplitInsulationsAtNode(insulations, nodeA, nodeB, &created);
      out << created.Size();
      return result;
    };
  };
  // The rows point at these lists, so they are locals of the test rather than temporaries. The
  // first holds a single insulation; flag lists are in step with it only when they have one entry
  // too.
  const QOTListPtrQOTBaseUnknown inner{inner_};
  const QOTListPtrQOTBaseUnknown none;
  const auto relink = [&](const int* nodeA, const int* nodeB, const QOTListPtrQOTBaseUnknown* insulations,
                          const QOTListPtrQOTBaseUnknown* endPoints, const QOTRawCollint* flags) {
    return
        [=, this](std::ostream&) { return route_->RelinkInsulationEnds(nodeA, nodeB, insulations, endPoints, flags); };
  };
  const QOTListPtrQOTBaseUnknown innerEnd{EndPointOf(inner_, 1)};
  const QOTRawCollint atFirstEnd{1};
  const QOTRawCollint twoFlags{1, 1};
  const QOTRawCollint noFlags;
  // A 2 is neither of the two flags that name an end. The row that uses it expects S_OK and an
  // unchanged pipe, so such a flag ends the work without counting as a failure.
  const QOTRawCollint stop{2};
  const double thickness = 0.02;
  // Taken once the helper objects exist and compared after the table, so it covers all the rows
  // together. It tells that some row changed the pipe, but not which one.
  const std::string before = PictureOf(pipe_);

  Check({
      {"InsulateSpan without a start",
       [&](std::ostream&) {
         return route_->InsulateSpan(empty, nullptr, &node[3], "Foam", &thickness, nullptr, nullptr);
       },
       E_INVALIDARG},
      {"InsulateSpan without a thickness",
       [&](std::ostream&) {
         return route_->InsulateSpan(empty, &node[3], &node[4], "Foam", nullptr, nullptr, nullptr);
       },
       E_INVALIDARG},
      {"GetLayerThicknessOnSpan without its sum",
       [&](std::ostream&) {
         int count = 7;
         return route_->GetLayerThicknessOnSpan(3, 4, nullptr, &count);
       },
       E_INVALIDARG},
      {"GetLayerThicknessOnSpan of one node",
       [&](std::ostream& out) {
         // A span from node 3 to node 3 has no length, which is no error: the call succeeds and
         // replaces both 7s with 0.
         double sum = 7;
         int count = 7;
         const HRESULT result = route_->GetLayerThicknessOnSpan(3, 3, &sum, &count);
         out << sum << " " << count;
         return result;
       },
       S_OK, "0 0"},
      {"GetInsulationsContainingSpan of one node",
       [&](std::ostream& out) {
         // Here too a span of one node succeeds, and the list that came in with the valve in it
         // has to come back empty.
         QOTCountedList insulations = Lending(valve_);
         const HRESULT result = route_->GetInsulationsContainingSpan(3, 3, insulations, nullptr);
         out << insulations.Size();
         return result;
       },
       S_OK, "0"},
      {"CheckSpanOverlap without its result", [&](std::ostream&) { return route_->CheckSpanOverlap(3, 4, nullptr); },
       E_INVALIDARG},
      {"CheckNodeIsInsulationEnd at no node", [&](std::ostream&) { return route_->CheckNodeIsInsulationEnd(-1); },
       E_INVALIDARG},
      {"CheckNodeIsInsulationEnd at the last node", [&](std::ostream&) { return route_->CheckNodeIsInsulationEnd(8); },
       E_FAIL},
      {"CheckNodeIsInsulationEnd where none ends", [&](std::ostream&) { return route_->CheckNodeIsInsulationEnd(4); },
       S_OK},
      {"GetInsulationsAtPoint without found",
       [&](std::ostream&) { return route_->GetInsulationsAtPoint(OnPipe(1500), pipe_, nullptr, nullptr); },
       E_INVALIDARG},
      {"GetInsulationsAtPoint on the first segment", atPoint(1500), S_OK, "1 F"},
      {"GetInsulationsAtPoint on the last segment", atPoint(7500), S_OK, "1 L"},
      {"GetInsulationsAtNode at the first node",
       lookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, &node[1], nullptr), S_OK, "0 "},
      {"GetInsulationsAtNode at the last node", lookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, &node[8], nullptr),
       S_OK, "0 "},
      {"GetInsulationsAtNode beyond the last node",
       lookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, &node[9], nullptr), E_INVALIDARG, "0 "},
      {"GetInsulationsAtNode at a part", lookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, nullptr, valve_),
       E_INVALIDARG, "0 "},
      {"GetInsulationsPassingPoint at the second node",
       lookUp(&QOTIRvxInsulatedRoute::GetInsulationsPassingPoint, &node[0], RoutePoint(pipe_, 2)), S_OK, "0 "},
      {"GetInsulationsPassingPoint beyond the last node",
       lookUp(&QOTIRvxInsulatedRoute::GetInsulationsPassingPoint, &node[9], nullptr), E_INVALIDARG, "0 "},
      {"GetInsulationsEndingAtNode at the first node", endingAt(1), S_OK, "1 F 1 1"},
      {"GetInsulationsEndingAtNode at the last node", endingAt(8), S_OK, "1 L 1 0"},
      {"GetInsulationInfo from the last but one node",
       [&](std::ostream& out) {
         // last_ runs from 6 to 8 and so passes node 7, yet the row expects success with an empty
         // list for a query that starts there.
         QOTListValQOTBaseUnknown_var insulations{valve_};
         const HRESULT result =
             route_->GetInsulationInfo(insulations, 7, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         out << insulations.Size();
         return result;
       },
       S_OK, "0"},
      {"GetInsulationInfo of a route of one point",
       [&](std::ostream& out) {
         // A route of one point has no span to ask about. The call is refused, and the valve that
         // was in the list must be gone even so.
         QOTListValQOTBaseUnknown_var insulations{valve_};
         const HRESULT result = QOTIRvxInsulatedRoute_var(stub)->GetInsulationInfo(insulations, 1, 0, nullptr, nullptr,
                                                                                   nullptr, nullptr, nullptr, nullptr);
         out << insulations.Size();
         return result;
       },
       E_INVALIDARG, "0"},
      {"GetInsulationsCoveringNode at the last node", covering(8), S_OK, "L"},
      {"GetInsulationsCoveringNode at no node", covering(0), E_FAIL, ""},
      {"MoveInsulationEndsToNode onto nothing",
       [&](std::ostream&) { return route_->MoveInsulationEndsToNode(nullptr, 2); }, E_INVALIDARG},
      {"MoveInsulationEndsToNode from no node",
       [&](std::ostream&) { return route_->MoveInsulationEndsToNode(RoutePoint(pipe_, 3), 0); }, E_FAIL},
      {"ReattachInsulationsAfterEdit without the orientation",
       [&](std::ostream&) { return route_->ReattachInsulationsAfterEdit(nullptr, {}, {}, {}, {}, {}, {}, {}, {}, {}); },
       E_INVALIDARG},
      {"ReattachInsulationsAfterEdit of none",
       [&](std::ostream&) {
         // The orientation is passed by address and is required even when there is nothing to
         // reattach; with it, empty lists are a success.
         const bool same = true;
         return route_->ReattachInsulationsAfterEdit(&same, {}, {}, {}, {}, {}, {}, {}, {}, {});
       },
       S_OK},
      {"ReattachInsulationsAfterEdit with a list out of step",
       [&](std::ostream& out) {
         // The list after the end points is empty while the insulations and the end points have
         // one entry each. The mismatch has to be found before anything is moved, which is why the
         // span of inner_ is read afterwards and must still be 6 to 2.
         const bool same = true;
         const HRESULT result = route_->ReattachInsulationsAfterEdit(&same, {inner_}, {EndPointOf(inner_, 1)}, {}, {6},
                                                                     {2}, {1, 2}, {1, 2}, {{}}, {{}});
         out << (SpanOf(inner_) == Nodes(6, 2));
         return result;
       },
       E_FAIL, "1"},
      {"SplitInsulationsAtNode of no list", split(route_, nullptr, &node[4], &node[5]), E_INVALIDARG, "0"},
      {"SplitInsulationsAtNode at no node A", split(route_, &inner, &node[0], &node[5]), E_INVALIDARG, "0"},
      {"SplitInsulationsAtNode at no node B", split(route_, &inner, &node[4], &node[0]), E_INVALIDARG, "0"},
      {"SplitInsulationsAtNode at the last node A", split(route_, &inner, &node[8], &node[5]), E_INVALIDARG, "0"},
      {"SplitInsulationsAtNode on a route of two nodes", split(shortPipe, &inner, &node[1], &node[1]), E_FAIL, "0"},
      {"SplitInsulationsAtNode without the list of what it makes",
       [&](std::ostream&) { return route_->SplitInsulationsAtNode(&inner, &node[4], &node[5], nullptr); },
       E_INVALIDARG},
      {"RelinkInsulationEnds without the flags", relink(&node[3], &node[3], &inner, &innerEnd, nullptr), E_INVALIDARG},
      {"RelinkInsulationEnds of none", relink(&node[3], &node[3], &none, &none, &noFlags), S_OK},
      {"RelinkInsulationEnds with flags for two", relink(&node[3], &node[3], &inner, &innerEnd, &twoFlags),
       E_INVALIDARG},
      {"RelinkInsulationEnds to no node", relink(&node[0], &node[0], &inner, &innerEnd, &atFirstEnd), E_FAIL},
      {"RelinkInsulationEnds beyond the last node", relink(&node[9], &node[9], &inner, &innerEnd, &atFirstEnd), E_FAIL},
      {"RelinkInsulationEnds that stops at a flag", relink(&node[3], &node[3], &inner, &innerEnd, &stop), S_OK},
  });
  EXPECT_EQ(PictureOf(pipe_), before) << "nothing changed";
}

TEST_F(ArgumentTest, TheInsulatedPart) {
  const QOTIRvxInsulatedPart_var part(valve_);
  // A part with a body but no port: its analysis fails and leaves the count at 0 and the lists
  // empty.
  const QOTIRvxInsulatedPart_var bare(PlacePart(Root(), {.body = {{{0, 0, 0}, {100, 100, 100}}}}));
  // Fills the outputs before the call, apart from the groups. For the valve the expected text is
  // "1 1 0 1": one port, one entry for it, no group and one size. Had the call appended to what
  // the lists held, the ports and sizes would count 2.
  const auto analyse = [&](const QOTIRvxInsulatedPart_var& analysed) {
    return [=, this](std::ostream& out) {
      int count = 7;
      QOTListValQOTBaseUnknown_var ports{pipe_};
      QOTRawCollPV groups;
      QOTListValQOTUnicodeString sizes{"stale"};
      const HRESULT result = analysed->ComputeInsulationPorts(count, ports, groups, sizes);
      out << count << " " << ports.Size() << " " << groups.Size() << " " << sizes.Size();
      return result;
    };
  };
  Check({
      {"SetPartInsulationValue",
       [&](std::ostream&) { return part->SetPartInsulationValue(nullptr, nullptr, 0.1, nullptr); }, E_NOTIMPL},
      {"ReservedOperation", [&](std::ostream&) { return part->ReservedOperation(); }, E_NOTIMPL},
      {"ComputeInsulationPorts into lists that hold something", analyse(part), S_OK, "1 1 0 1"},
      {"ComputeInsulationPorts of a part without ports", analyse(bare), E_FAIL, "0 0 0 0"},
  });
}

TEST_F(ArgumentTest, TheInsulationRoute) {
  const QOTIRvxInsulationRoute_var insulation(inner_);
  // The points of the pipe as the route itself lists them, counted from 1. The table uses the
  // whole list, a list made of its first entry alone, and its third entry as a node that is no
  // axis system.
  QOTListValQOTISpecObject_var points;
  QOTIRvxRoute_var(pipe_)->ListPoints(points);
  const auto indexOfAxis = [&](QOTBaseUnknown* node, const QOTListValQOTISpecObject_var& routePoints) {
    return [=](std::ostream& out) {
      // The 7 is neither true nor false, so an output that is left alone shows. It is printed as
      // an int to make the number readable whatever type QOTBoolean is.
      QOTBoolean isAxisSystem = 7;
      int index = 7;
      const HRESULT result = insulation->GetNodeIndexOfAxis(node, routePoints, isAxisSystem, index);
      out << int{isAxisSystem} << " " << index;
      return result;
    };
  };
  const QOTISpecObject_var end = EndPointOf(inner_, 2);
  // Some rows aim at the ends and the curve of inner_, with wrong companions. The picture proves
  // that the checks come before the first change to the insulation.
  const std::string before = PictureOf(pipe_);
  Check({
      {"GetEndPoints without the first",
       [&](std::ostream&) {
         QOTBaseUnknown_var second;
         return insulation->GetEndPoints(nullptr, second.Put(), nullptr, nullptr);
       },
       E_INVALIDARG},
      {"GetEndPoints with one position",
       [&](std::ostream& out) {
         QOTBaseUnknown_var first;
         QOTBaseUnknown_var second;
         // Only the first of the two positions is asked for. The call still succeeds and gives
         // both end points, and the position goes from 7 to 0.
         double position = 7;
         const HRESULT result = insulation->GetEndPoints(first.Put(), second.Put(), &position, nullptr);
         out << bool(first) << bool(second) << " " << position;
         return result;
       },
       S_OK, "11 0"},
      {"GetEnds without the first node",
       [&](std::ostream& out) {
         // The first node is required, the others are optional. On refusal the second node is null
         // and the index 0, not the 7 it came in with.
         QOTBaseUnknown_var node2;
         int index = 7;
         const HRESULT result = insulation->GetEnds(nullptr, node2.Put(), &index, nullptr, nullptr, nullptr);
         out << bool(node2) << " " << index;
         return result;
       },
       E_INVALIDARG, "0 0"},
      {"GetGeomRoutePoint 0, which its geometric route refuses",
       [&](std::ostream& out) {
         // A plain pointer that comes in set: the refused call has to null it, or the caller would
         // take the valve for a route point.
         QOTBaseUnknown* point = valve_;
         const HRESULT result = insulation->GetGeomRoutePoint(0, point);
         out << (point ? "a point" : "none");
         return result;
       },
       E_INVALIDARG, "none"},
      {"GetNodeIndexOfAxis of nothing", indexOfAxis(nullptr, points), E_INVALIDARG, "0 -1"},
      {"GetNodeIndexOfAxis among one point", indexOfAxis(PortGeometryOf(pipe_, 1), {points[1]}), E_INVALIDARG, "0 -1"},
      {"GetNodeIndexOfAxis of a point", indexOfAxis(points[3], points), S_OK, "0 -1"},
      {"GetNodeIndexOfAxis of an axis system on no point", indexOfAxis(PortGeometryOf(valve_, 1), points), S_OK,
       "1 -1"},
      {"RelinkEnd of nothing",
       [&](std::ostream&) { return insulation->RelinkEnd(nullptr, RoutePoint(pipe_, 7), pipe_, nullptr); },
       E_INVALIDARG},
      {"RelinkEnd on no route",
       [&](std::ostream&) { return insulation->RelinkEnd(end, RoutePoint(pipe_, 7), nullptr, nullptr); }, E_INVALIDARG},
      {"RelinkEnd on a part",
       [&](std::ostream&) { return insulation->RelinkEnd(end, RoutePoint(pipe_, 7), valve_, nullptr); }, E_FAIL},
      {"ReimportCurve of nothing", [&](std::ostream&) { return insulation->ReimportCurve(nullptr); }, E_INVALIDARG},
      {"ReimportCurve of a part", [&](std::ostream&) { return insulation->ReimportCurve(valve_); }, E_FAIL},
      {"RecreateEndPoints into one that holds a point",
       [&](std::ostream&) {
         QOTBaseUnknown_var first(valve_);
         QOTBaseUnknown_var second;
         // The operation fills only outputs that come in null; one that already holds something is
         // refused instead of overwritten. The handle above keeps its own reference to the valve
         // while the plain pointer is passed.
         QOTBaseUnknown* held = first.Get();
         return insulation->RecreateEndPoints(&held, second.Put());
       },
       E_INVALIDARG},
      {"RecreateEndPoints without the second",
       [&](std::ostream&) {
         QOTBaseUnknown_var first;
         return insulation->RecreateEndPoints(first.Put(), nullptr);
       },
       E_INVALIDARG},
  });
  EXPECT_EQ(PictureOf(pipe_), before) << "nothing changed";
}

}  // namespace
}  // namespace test
