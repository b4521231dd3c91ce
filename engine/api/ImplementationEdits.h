// Deletions, one-shot edits of blends, chamfers, offsets and features, shell and taper, paste,
// reorder and replace, persistent data, and the options of those edits.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

// Groups static entry points for editing a model: an edit method takes entity tags and, in many
// cases, an options tag that the matching getters and setters read and fill beforehand. The
// methods share one calling shape, with the session handle first and the result pointer last, so
// outcomes travel through that pointer and the return value is left for data. The class declares
// no data members; what links a setter call to the later edit is the int options tag passed to
// both, under the same session handle. Because entities, options and marks are all plain ints, the
// compiler cannot tell one kind of tag from another.
class ImplementationEdits : public ImplementationBase {
 public:
  // ---- Deletions, one-shot edits of blends, chamfers, offsets and features, shell and taper,
  // paste, reorder and replace, persistent data, and the options of those edits ----
  static void DeleteEntityHandle(ZEM::SessionHandle* handle, int handleTag,
                                 ZEM::ResultType* result);
  // The options tag is the one prepared through the DeleteFacesOptions setters below, so those
  // calls come before this one. The face list is const, which means a caller can reuse it
  // afterwards, for example to report which tags were requested.
  static void DeleteFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces, int options,
                          ZEM::ResultType* result);
  // A bool return has no spare value for an error: false may be the stored setting or what comes
  // back when the lookup did not succeed. The result pointer is the channel for telling the two
  // apart, and the same holds for the other bool getters here.
  static bool DeleteFacesOptionsGetAllowNegated(ZEM::SessionHandle* handle, int options,
                                                ZEM::ResultType* result);
  static void DeleteFacesOptionsGetBlendCaps(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<ZEM::BlendCapData>& caps,
                                             ZEM::ResultType* result);
  // The output array is a pointer here, while the cap getter above takes a reference, so a call
  // passes &data instead of data. The int return is separate from the array and from the result.
  static int DeleteFacesOptionsGetBlendData(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<ZEM::BlendData>* data,
                                            ZEM::ResultType* result);
  static int DeleteFacesOptionsGetBlendFaces(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<int>& faces, ZEM::ResultType* result);
  static ZEM::BlendRecognitionMethod DeleteFacesOptionsGetBlendRecognitionMethod(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  // The two outputs have different depth: surfaces is a flat list of tags, while cappedFaces is a
  // list of lists. Inner lists may differ in length, as in {{11, 12}, {13}}, so index the outer
  // level first and take the size of each inner list on its own.
  static int DeleteFacesOptionsGetCappingSurfaces(ZEM::SessionHandle* handle, int options,
                                                  ZEM::Array<int>& surfaces,
                                                  ZEM::Array<ZEM::Array<int>>& cappedFaces,
                                                  ZEM::ResultType* result);
  static ZEM::DeleteFacesOptionsHealAction DeleteFacesOptionsGetHealAction(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool DeleteFacesOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                          ZEM::ResultType* result);
  // Both outputs have the type Array<int>, so swapping them compiles and silently exchanges their
  // contents. The order is mappings and then methods, the same as in the setter, so values read
  // here can be handed back without rearranging.
  static void DeleteFacesOptionsGetMappings(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& mappings, ZEM::Array<int>& methods,
                                            ZEM::ResultType* result);
  static bool DeleteFacesOptionsGetReportMethods(ZEM::SessionHandle* handle, int options,
                                                 ZEM::ResultType* result);
  // Options comes before value, and int and bool convert to each other without an error. With
  // options 42 and value false, swapped arguments would arrive as options 0 and value true. The
  // same care applies to the other bool setters.
  static void DeleteFacesOptionsSetAllowNegated(ZEM::SessionHandle* handle, int options, bool value,
                                                ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendCaps(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::BlendCapData>& caps,
                                             ZEM::ResultType* result);
  // Takes the data by const reference although the getter fills it through a pointer, so a read,
  // change and write sequence passes &data to the getter and data to this setter.
  static void DeleteFacesOptionsSetBlendData(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::BlendData>& data,
                                             ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendFaces(ZEM::SessionHandle* handle, int options,
                                              const ZEM::Array<int>& faces,
                                              ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendRecognitionMethod(ZEM::SessionHandle* handle, int options,
                                                          ZEM::BlendRecognitionMethod value,
                                                          ZEM::ResultType* result);
  // The inputs mirror the getter's outputs in type and order, but are const. An Array<int> and an
  // Array<Array<int>> are different types, so exchanging the two lists does not compile, unlike
  // with the mappings setter.
  static void DeleteFacesOptionsSetCappingSurfaces(ZEM::SessionHandle* handle, int options,
                                                   const ZEM::Array<int>& surfaces,
                                                   const ZEM::Array<ZEM::Array<int>>& cappedFaces,
                                                   ZEM::ResultType* result);
  static void DeleteFacesOptionsSetHealAction(ZEM::SessionHandle* handle, int options,
                                              ZEM::DeleteFacesOptionsHealAction value,
                                              ZEM::ResultType* result);
  static void DeleteFacesOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                          bool value, ZEM::ResultType* result);
  static void DeleteFacesOptionsSetMappings(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& mappings,
                                            const ZEM::Array<int>& methods,
                                            ZEM::ResultType* result);
  static void DeleteFacesOptionsSetReportMethods(ZEM::SessionHandle* handle, int options,
                                                 bool value, ZEM::ResultType* result);
  // Profile-edge deletion and its options: 5 for options that are not found.
  static void DeleteProfileEdges(ZEM::SessionHandle* handle, const ZEM::Array<int>& edges,
                                 int options, ZEM::ResultType* result);
  // The return type is a separate enum from the one used by face deletion, although the method
  // names run parallel. Keep the two option families apart: their tags are both ints, so a
  // face-deletion tag passed here would still compile.
  static ZEM::DeleteProfileEdgesOptionsHealAction DeleteProfileEdgesOptionsGetHealAction(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool DeleteProfileEdgesOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                 int options,
                                                                 ZEM::ResultType* result);
  static void DeleteProfileEdgesOptionsSetHealAction(ZEM::SessionHandle* handle, int options,
                                                     ZEM::DeleteProfileEdgesOptionsHealAction value,
                                                     ZEM::ResultType* result);
  static void DeleteProfileEdgesOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                 int options, bool value,
                                                                 ZEM::ResultType* result);
  // The third argument is an untyped pointer where the neighbouring deletions take an int options
  // tag. A variable holding such a tag does not convert to it, while nullptr or the address of an
  // object does.
  static void DeleteLaminarEdgeControls(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                                        const void* unread, ZEM::ResultType* result);
  static void DeleteMark(ZEM::SessionHandle* handle, int mark, ZEM::ResultType* result);
  static void DestroyObject(ZEM::SessionHandle* handle, int object, ZEM::ResultType* result);
  // Takes no tag, so the caller cannot narrow the call to one body or part; the session handle is
  // the only input that can determine its scope.
  static void DestroyUnusedReferences(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // The options are an untyped pointer here, not an int tag, so a tag variable does not compile in
  // this place; a literal 0 does, as a null pointer. Resulting tags come back in bodies,
  // separately from the bool return.
  static bool DisjoinBody(ZEM::SessionHandle* handle, int body, const void* disjoinOptions,
                          ZEM::Array<int>& bodies, ZEM::ResultType* result);
  // One radius goes with the whole blend list, so blends that need different radii take separate
  // calls, such as one call for radius 2.0 and another for 3.5. The returned status is separate
  // from result, and a caller has both to look at.
  static ZEM::UpdateStatus EditBlendRadius(ZEM::SessionHandle* handle,
                                           const ZEM::Array<int>& blends, double radius,
                                           ZEM::ResultType* result);
  // Chamfer data is nested two deep: the outer array holds chains and each inner array holds the
  // entries of one chain. A single chamfer therefore still needs both levels, an outer array of
  // size one around an inner array of size one.
  static void EditChamfers(ZEM::SessionHandle* handle,
                           const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains, int options,
                           ZEM::ResultType* result);
  static int EditChamfersOptionsGetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& faces, ZEM::ResultType* result);
  static bool EditChamfersOptionsGetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                  ZEM::ResultType* result);
  static int EditChamfersOptionsGetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void EditChamfersOptionsSetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::ResultType* result);
  static void EditChamfersOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                  bool value, ZEM::ResultType* result);
  static void EditChamfersOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::ResultType* result);
  static void EditFeatureRecreate(ZEM::SessionHandle* handle, int feature, ZEM::ResultType* result);
  // A single distance covers the whole face list, so unequal offsets need separate calls. The flag
  // sits after a double, and a number passed there converts to bool: 0 becomes false and any other
  // value, such as 0.5, becomes true.
  static ZEM::UpdateStatus EditOffsetFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                           double distance, bool flag, ZEM::ResultType* result);
  // Thickness comes before the body tag, unlike the other edits, which start with tags. The order
  // matters because int and double convert implicitly: passing body 42 first and thickness 0.5
  // second would arrive as thickness 42.0 and body 0.
  static void ShellBody(ZEM::SessionHandle* handle, double thickness, int body, int options,
                        ZEM::ResultType* result);
  // The face type is a plain int and not an enum, so the compiler accepts any number here. The
  // shell type setter below, by contrast, takes a named enum.
  static void ShellOptionsSetLocalFaces(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<int>& faces, int localFaceType,
                                        ZEM::ResultType* result);
  // Faces and values travel as separate lists of different element types, so swapping them does
  // not compile. The inward and outward setters have identical signatures; the choice of method,
  // not an argument, selects the direction.
  static void ShellOptionsSetOffsetInFaces(ZEM::SessionHandle* handle, int options,
                                           const ZEM::Array<int>& faces,
                                           const ZEM::Array<double>& values,
                                           ZEM::ResultType* result);
  static void ShellOptionsSetOffsetOutFaces(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& faces,
                                            const ZEM::Array<double>& values,
                                            ZEM::ResultType* result);
  static void ShellOptionsSetPierceFaces(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void ShellOptionsSetShellType(ZEM::SessionHandle* handle, int options,
                                       ZEM::ShellType value, ZEM::ResultType* result);
  // The direction is a bare pointer to doubles, so the type carries no length and the compiler
  // cannot check how many components the caller supplies. The angle is a single value for the
  // call, while the options have a separate setter that takes a list of angles.
  static void TaperFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                         const double* direction, double angle,
                         const ZEM::Array<ZEM::Array<int>>& faceSets, int options,
                         ZEM::ResultType* result);
  // Boundary and internal step faces use the same enum and the same signature, so calling one
  // accessor in place of the other compiles cleanly. Check the method name when copying a call.
  static ZEM::StepFaceType TaperOptionsGetBoundaryStepFaceType(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static ZEM::StepFaceType TaperOptionsGetInternalStepFaceType(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  // Body and edges are both outputs of one call, with nothing returned, and the matching setter
  // takes them together in the same order. Changing just one of them therefore means reading both,
  // altering one and writing both back.
  static void TaperOptionsGetPartingBodyAndEdges(ZEM::SessionHandle* handle, int options, int& body,
                                                 ZEM::Array<int>& edges, ZEM::ResultType* result);
  static int TaperOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                           ZEM::Array<int>* faces, ZEM::ResultType* result);
  // Angles come back through a pointer to an array of doubles, so this call passes &angles, while
  // the setter takes the array itself by const reference.
  static int TaperOptionsGetTaperAngles(ZEM::SessionHandle* handle, int options,
                                        ZEM::Array<double>* angles, ZEM::ResultType* result);
  static void TaperOptionsSetBoundaryStepFaceType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::StepFaceType value, ZEM::ResultType* result);
  static void TaperOptionsSetInternalStepFaceType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::StepFaceType value, ZEM::ResultType* result);
  static void TaperOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options, bool value,
                                           ZEM::ResultType* result);
  static void TaperOptionsSetNormalEdges(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<int>& edges, ZEM::ResultType* result);
  // The body is passed by value here but by reference in the getter. Body and options are adjacent
  // ints, with options first; reversing them compiles and would address the wrong tags.
  static void TaperOptionsSetPartingBodyAndEdges(ZEM::SessionHandle* handle, int options, int body,
                                                 const ZEM::Array<int>& edges,
                                                 ZEM::ResultType* result);
  static void TaperOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void TaperOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void TaperOptionsSetTaperAngles(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<double>& angles, ZEM::ResultType* result);
  static void TaperOptionsSetTaperEdges(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<int>& edges, ZEM::ResultType* result);
  static void TaperOptionsSetTaperLaminarEdgeType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::TaperLaminarEdgeType value,
                                                  ZEM::ResultType* result);
  static void TaperOptionsSetTaperMethodType(ZEM::SessionHandle* handle, int options,
                                             ZEM::TaperMethodType value, ZEM::ResultType* result);
  // A body that forms a one-body part, or a part, seen through the transform; 0 when none is made.
  static int CreateInstance(ZEM::SessionHandle* handle, int tag, const ZEM::Double4x4& transform,
                            ZEM::ResultType* result);
  // Tool, target and options are three adjacent ints, so no wrong order is caught at compile time.
  // Paste type and reblending are set on the options tag beforehand through the two setters below.
  static void Paste(ZEM::SessionHandle* handle, int tool, int target, int options,
                    ZEM::ResultType* result);
  static void PasteOptionsSetPasteType(ZEM::SessionHandle* handle, int options,
                                       ZEM::PasteType value, ZEM::ResultType* result);
  static void PasteOptionsSetReblend(ZEM::SessionHandle* handle, int options, bool value,
                                     ZEM::ResultType* result);
  // Has the opposite shape to DisjoinBody: a list of body tags goes in and one int comes back,
  // where the other takes one body and fills a list.
  static int RejoinBodies(ZEM::SessionHandle* handle, const ZEM::Array<int>& bodies,
                          ZEM::ResultType* result);
  static void RemoveFaceShellPersistentData(ZEM::SessionHandle* handle, int face, int options,
                                            ZEM::ResultType* result);
  // Both face lists are non-const references of the same type. A temporary or a const array does
  // not bind to them, and a caller that needs its original lists afterwards should keep copies,
  // because the signature permits changes.
  static void ReorderBlends(ZEM::SessionHandle* handle, ZEM::Array<int>& firstFaces,
                            ZEM::Array<int>& secondFaces, int options, ZEM::ResultType* result);
  // The entities given and the entities repaired are kept in separate arrays, and the input is
  // const, so a caller can compare the two after the call.
  static bool RepairPersistentData(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                                   const void* unread, ZEM::Array<int>& repaired,
                                   ZEM::ResultType* result);
  // Three lists of the same type follow one another, so their order is checked by nothing but the
  // caller. All are non-const, unlike the face list of DeleteFaces, and need named, modifiable
  // arrays.
  static void ReplaceFaces(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                           ZEM::Array<int>& replacements, ZEM::Array<int>& values, int options,
                           ZEM::ResultType* result);
  // One sheet body tag stands in place of the per-call replacement list used by ReplaceFaces, and
  // it precedes options; both are ints and can be exchanged unnoticed.
  static void ReplaceFacesWithSheet(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                                    int sheetBody, int options, ZEM::ResultType* result);
  static bool RestoreBodyPersistentData(ZEM::SessionHandle* handle, int body, int options,
                                        ZEM::ResultType* result);
  // 1, 2 or 3 as the extraction answers; 1 when it does not run.
  static int ExtractBodyPersistentData(ZEM::SessionHandle* handle, int body, int options,
                                       ZEM::ResultType* result);
  // The setting is held per data type, so the type is an input and the answer covers that type
  // alone. Asking about two types takes two calls with the same options tag.
  static bool ExtractBodyPersistentDataOptionsGetRetainDataType(ZEM::SessionHandle* handle,
                                                                int options,
                                                                ZEM::BodyPersistentDataType type,
                                                                ZEM::ResultType* result);
  // Changes one data type per call, so a caller that wants several types retained repeats the call
  // on the same tag, and does so before the tag is given to ExtractBodyPersistentData.
  static void ExtractBodyPersistentDataOptionsSetRetainDataType(ZEM::SessionHandle* handle,
                                                                int options,
                                                                ZEM::BodyPersistentDataType type,
                                                                bool retain,
                                                                ZEM::ResultType* result);
  static void ExtractBodyPersistentDataOptionsSetStoreRelations(ZEM::SessionHandle* handle,
                                                                int options, bool store,
                                                                ZEM::ResultType* result);
  static void ReplaceOptionsGetEdgeData(ZEM::SessionHandle* handle, int options,
                                        ZEM::Array<ZEM::EdgeChangeData>& data,
                                        ZEM::ResultType* result);
  static int ReplaceOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<int>* faces, ZEM::ResultType* result);
  static int ReplaceOptionsGetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                           ZEM::Array<int>* values, ZEM::ResultType* result);
  static void ReplaceOptionsSetEdgeData(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<ZEM::EdgeChangeData>& data,
                                        ZEM::ResultType* result);
  // Edges and curves are const, but tolerances is not, so a temporary array works for the first
  // two and not for the third. The edge use type is a plain int placed after the arrays, and no
  // enum restricts it.
  static void ReplaceOptionsSetEdges(ZEM::SessionHandle* handle, int options,
                                     const ZEM::Array<int>& edges, const ZEM::Array<int>& curves,
                                     ZEM::Array<double>& tolerances, int edgeUseType,
                                     ZEM::ResultType* result);
  // The constness differs within one call: edges may be modified by the callee while points may
  // not. Copy the edges first if the original tags are needed later.
  static void ReplaceOptionsSetHelpEdges(ZEM::SessionHandle* handle, int options,
                                         ZEM::Array<int>& edges,
                                         const ZEM::Array<ZEM::Position>& points,
                                         ZEM::ResultType* result);
  static void ReplaceOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options, bool value,
                                             ZEM::ResultType* result);
  static void ReplaceOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void ReplaceOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                              const ZEM::Array<int>& faces,
                                              ZEM::ResultType* result);
  // Takes the flags as a non-const reference, whereas the getter fills them through a pointer. The
  // elements are ints, not bools, so the list can carry values beyond 0 and 1.
  static void ReplaceOptionsSetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& values, ZEM::ResultType* result);
  static void ReplaceOptionsSetReplaceMergeType(ZEM::SessionHandle* handle, int options,
                                                ZEM::ReplaceMergeType value,
                                                ZEM::ResultType* result);
  // Vertices, positions and tolerances have three different element types, so a mixed-up order
  // does not compile. Only tolerances is open to change by the callee.
  static void ReplaceOptionsSetVertexData(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& vertices,
                                          const ZEM::Array<ZEM::Position>& positions,
                                          ZEM::Array<double>& tolerances, ZEM::ResultType* result);
  // Has the opposite constness to the vertex data setter for the tag list: vertices is modifiable
  // here and const there. An array declared const can be passed to that setter but not to this
  // one.
  static void ReplaceOptionsSetVertexHelpPoints(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& vertices,
                                                const ZEM::Array<ZEM::Position>& points,
                                                ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
