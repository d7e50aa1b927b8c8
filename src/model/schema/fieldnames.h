/*
 * Gathers every table field name as a named constant in namespace rova::fld, grouped by the set of
 * table files that hold it. It also holds prefixes for numbered families and a few look-up names
 * that no table group lists. Each constant is a C++17 inline constexpr char array, so all
 * translation units share one definition, and it converts to the const char* that sameField and
 * numbered take. sameField matches a stored or typed name against a constant without regard to
 * case. numbered joins a family prefix to a number to build one member's exact name.
 */
#pragma once

// The names of the table fields, each once, so a misspelt field does not compile. A name
// several tables share is one constant; the comment above each group says which tables hold
// it. The definitions in the schema files are the one other place the names are spelt.

#include <QString>

namespace rova::fld {

// Q6BCO.DB, Q8MBC.DB
inline constexpr char fBikCD[] = "fBikCD";

// Q6FUK.DB, Q6KIS.DB
inline constexpr char fMaru1[] = "fMaru1";
// fMaru1/fMaru2 and fSiki1/fSiki2 have no prefix constant below, so numbered cannot build them
// from anything in this header; each is spelt out.
inline constexpr char fMaru2[] = "fMaru2";
inline constexpr char fSiki1[] = "fSiki1";
inline constexpr char fSiki2[] = "fSiki2";

// Q6JYOMEI.DB, Q8SYA.db
inline constexpr char fMei1[] = "fMei1";
// fMei1 to fMei3 are held by both Q6JYOMEI.DB and Q8SYA.db, while fMei4 to fMei6 further down
// belong to Q6JYOMEI.DB alone. fMei, a field of many tables, also works as a prefix:
// numbered(fMei, 4) gives "fMei4".
inline constexpr char fMei2[] = "fMei2";
inline constexpr char fMei3[] = "fMei3";

// Q6hink.DB, TaniTbl.db, Q8GRP.DB, Q6KOM.DB, Q6FUK.DB, Q7HINCD.DB, Q6JYOMEI.DB, Q8PRH.db, Q6HAT.db,
// Q8SYA.db, Q8HINMEI.DB, Q7HIMST.DB, Q6HINSET.db
inline constexpr char fCD[] = "fCD";

// Q7HINCD.DB, Q8HINMEI.DB
inline constexpr char fRi1[] = "fRi1";
// The items table in itemsmastertables.cpp defines fRi1 and fRi2 as int16 fields with display
// format "#".
inline constexpr char fRi2[] = "fRi2";

// Q8KBN.DB, Q8WKBN.DB
inline constexpr char fFLG[] = "fFLG";
// These fT-prefixed names are held only by Q8KBN.DB and Q8WKBN.DB. Several have un-prefixed
// namesakes held by the header and line tables, such as fTKin beside fKin or fTZai beside fZai,
// and those are separate constants.
inline constexpr char fLayout[] = "fLayout";
inline constexpr char fOKouNo[] = "fOKouNo";
inline constexpr char fPrtCD[] = "fPrtCD";
inline constexpr char fPrtFlg[] = "fPrtFlg";
inline constexpr char fTEGen[] = "fTEGen";
// fTEGen has the numbered siblings fTEGen1 and fTEGen2 but no prefix constant. sameField compares
// whole names, so fTEGen never matches fTEGen1.
inline constexpr char fTEGen1[] = "fTEGen1";
inline constexpr char fTEGen2[] = "fTEGen2";
inline constexpr char fTEKei[] = "fTEKei";
inline constexpr char fTEKei1[] = "fTEKei1";
inline constexpr char fTEKei2[] = "fTEKei2";
inline constexpr char fTGen[] = "fTGen";
inline constexpr char fTKake1[] = "fTKake1";
inline constexpr char fTKake2[] = "fTKake2";
inline constexpr char fTKakeF1[] = "fTKakeF1";
inline constexpr char fTKakeF2[] = "fTKakeF2";
inline constexpr char fTKei[] = "fTKei";
inline constexpr char fTKGen[] = "fTKGen";
inline constexpr char fTKin[] = "fTKin";
inline constexpr char fTNyukin[] = "fTNyukin";
inline constexpr char fTRGen[] = "fTRGen";
inline constexpr char fTRou[] = "fTRou";
inline constexpr char fTSouKin[] = "fTSouKin";
inline constexpr char fTTeiKin[] = "fTTeiKin";
inline constexpr char fTZai[] = "fTZai";
inline constexpr char fTZei[] = "fTZei";
inline constexpr char fTZGen[] = "fTZGen";

// Q8KBN.DB, Q8WKBN.DB, Q8MEISAI.DB, Q8WMEI.DB
inline constexpr char fKouNo[] = "fKouNo";
// fKouNo differs from fOKouNo above by one letter. Because sameField matches whole names, the two
// never match each other.
inline constexpr char fRouGen[] = "fRouGen";
inline constexpr char fRouTan[] = "fRouTan";

// Q8KBN.DB, Q8WKBN.DB, Q8TIS.DB
inline constexpr char fPNo[] = "fPNo";

// Q8KENMEI.DB, Q8WKEN.DB
inline constexpr char fBuGen[] = "fBuGen";
// fBuGen2 and fBuKin2 sit beside the unsuffixed fBuGen and fBuKin. No prefix constant covers them,
// so they are fixed names rather than a family.
inline constexpr char fBuGen2[] = "fBuGen2";
inline constexpr char fBuKin[] = "fBuKin";
inline constexpr char fBuKin2[] = "fBuKin2";
inline constexpr char fCrDate[] = "fCrDate";
inline constexpr char fDD1[] = "fDD1";
inline constexpr char fDD2[] = "fDD2";
inline constexpr char fEdDate[] = "fEdDate";
inline constexpr char fGaiyo[] = "fGaiyo";
inline constexpr char fGPatNo[] = "fGPatNo";
inline constexpr char fGrpCD[] = "fGrpCD";
inline constexpr char fGrpMei[] = "fGrpMei";
inline constexpr char fHarai[] = "fHarai";
inline constexpr char fHKu[] = "fHKu";
inline constexpr char fHyodai[] = "fHyodai";
inline constexpr char fID[] = "fID";
// fJyo1 to fJyo6 form the family of the prefix fJyo listed at the end; numbered(fJyo, 6) yields
// "fJyo6".
inline constexpr char fJyo1[] = "fJyo1";
inline constexpr char fJyo2[] = "fJyo2";
inline constexpr char fJyo3[] = "fJyo3";
inline constexpr char fJyo4[] = "fJyo4";
inline constexpr char fJyo5[] = "fJyo5";
inline constexpr char fJyo6[] = "fJyo6";
inline constexpr char fJyuKu[] = "fJyuKu";
inline constexpr char fKBasyo[] = "fKBasyo";
inline constexpr char fKeiCD[] = "fKeiCD";
inline constexpr char fKeisyo[] = "fKeisyo";
inline constexpr char fKigen[] = "fKigen";
inline constexpr char fKKin[] = "fKKin";
inline constexpr char fKMei[] = "fKMei";
inline constexpr char fMisNo2[] = "fMisNo2";
inline constexpr char fMM1[] = "fMM1";
inline constexpr char fMM2[] = "fMM2";
// fNengo1 and fNengo2 are header fields, distinct from fNengo of Q8drv.DB, which settingsFields
// defines as four characters of text. fNengo is not among the prefix constants.
inline constexpr char fNengo1[] = "fNengo1";
inline constexpr char fNengo2[] = "fNengo2";
inline constexpr char fNyukin[] = "fNyukin";
inline constexpr char fNyuKu[] = "fNyuKu";
inline constexpr char fPass[] = "fPass";
inline constexpr char fPPatNo[] = "fPPatNo";
// fPPatS1 to fPPatS10 begin with the letters of fPPat, so a test by prefix would take them for
// fPPat members. numbered(fPPatS, n) and numbered(fPPat, n) build distinct whole names.
inline constexpr char fPPatS1[] = "fPPatS1";
inline constexpr char fPPatS10[] = "fPPatS10";
inline constexpr char fPPatS2[] = "fPPatS2";
inline constexpr char fPPatS3[] = "fPPatS3";
inline constexpr char fPPatS4[] = "fPPatS4";
inline constexpr char fPPatS5[] = "fPPatS5";
inline constexpr char fPPatS6[] = "fPPatS6";
inline constexpr char fPPatS7[] = "fPPatS7";
inline constexpr char fPPatS8[] = "fPPatS8";
inline constexpr char fPPatS9[] = "fPPatS9";
inline constexpr char fPrDate[] = "fPrDate";
inline constexpr char fRKin[] = "fRKin";
// fRoumu1 to fRoumu5 also begin with the letters of the prefix fRou, as do fRouGen and fRouTan.
// numbered(fRou, n) gives fRou1 to fRou5 of Q8drv.DB; these names merely share the letters.
inline constexpr char fRoumu1[] = "fRoumu1";
inline constexpr char fRoumu2[] = "fRoumu2";
inline constexpr char fRoumu3[] = "fRoumu3";
inline constexpr char fRoumu4[] = "fRoumu4";
inline constexpr char fRoumu5[] = "fRoumu5";
inline constexpr char fSeiMei[] = "fSeiMei";
// fTa0Gen to fTa2Kin number from 0 and put the digit inside the name, so no prefix here lets
// numbered build them.
inline constexpr char fTa0Gen[] = "fTa0Gen";
inline constexpr char fTa0Kin[] = "fTa0Kin";
inline constexpr char fTa1Gen[] = "fTa1Gen";
inline constexpr char fTa1Kin[] = "fTa1Kin";
inline constexpr char fTa2Gen[] = "fTa2Gen";
inline constexpr char fTa2Kin[] = "fTa2Kin";
inline constexpr char fTAdd1[] = "fTAdd1";
inline constexpr char fTAdd2[] = "fTAdd2";
inline constexpr char fTanKu[] = "fTanKu";
inline constexpr char fTTel1[] = "fTTel1";
inline constexpr char fTTel2[] = "fTTel2";
inline constexpr char fTYubin[] = "fTYubin";
// fWa1 and fWa2 are header fields, separate from fWa, which settingsFields defines as an int32 of
// Q8drv.DB.
inline constexpr char fWa1[] = "fWa1";
inline constexpr char fWa2[] = "fWa2";
inline constexpr char fYY1[] = "fYY1";
inline constexpr char fYY2[] = "fYY2";
inline constexpr char fZei[] = "fZei";
inline constexpr char fZenSei[] = "fZenSei";
inline constexpr char fZPatNo[] = "fZPatNo";

// Q8KENMEI.DB, Q8WKEN.DB, Q6KIS.DB
inline constexpr char fKeiKu[] = "fKeiKu";

// Q8KENMEI.DB, Q8WKEN.DB, Q6TNT.DB
inline constexpr char fTanCD[] = "fTanCD";
// fTanCD begins with the letters of fTan, the TaniTbl.db field further down. Whole-name matching
// keeps the two apart.
inline constexpr char fTMei[] = "fTMei";

// Q8KENMEI.DB, Q8WKEN.DB, Q6memo.db
inline constexpr char fMemo[] = "fMemo";

// Q8KENMEI.DB, Q8WKEN.DB, Q7Grid.DB
inline constexpr char fPHyo[] = "fPHyo";

// Q8KENMEI.DB, Q8WKEN.DB, Q8HINMEI.DB
inline constexpr char fGenka[] = "fGenka";

// Q8KENMEI.DB, Q8WKEN.DB, Q8KBN.DB, Q8WKBN.DB, Q8MEISAI.DB, Q8WMEI.DB, Q6memo.db, Q7Grid.DB
inline constexpr char fMisNo[] = "fMisNo";

// Q8KENMEI.DB, Q8WKEN.DB, Q8MEISAI.DB, Q8WMEI.DB
inline constexpr char fKGen[] = "fKGen";
inline constexpr char fKin[] = "fKin";
inline constexpr char fRGen[] = "fRGen";
inline constexpr char fSouKin[] = "fSouKin";
inline constexpr char fTeiKin[] = "fTeiKin";
inline constexpr char fZai[] = "fZai";
inline constexpr char fZGen[] = "fZGen";

// Q8KENMEI.DB, Q8WKEN.DB, Q8MEISAI.DB, Q8WMEI.DB, Q6BCO.DB, Q8MBC.DB
inline constexpr char fBikou[] = "fBikou";

// Q8KENMEI.DB, Q8WKEN.DB, Q8TIS.DB
inline constexpr char fHasu[] = "fHasu";
// fTei is not a prefix constant, so fTei1 and fTei2 are named directly.
inline constexpr char fTei1[] = "fTei1";
inline constexpr char fTei2[] = "fTei2";
inline constexpr char fTeiCD[] = "fTeiCD";
inline constexpr char fTRitsu[] = "fTRitsu";

// Q8KENMEI.DB, Q8WKEN.DB, Q8drv.DB
inline constexpr char fPPat1[] = "fPPat1";
// fPPat10 sits right after fPPat1 because names within a group run in alphabetical order.
// settingsFields builds the family with series in numeric order, 1 to 10, so this listing says
// nothing about field positions.
inline constexpr char fPPat10[] = "fPPat10";
inline constexpr char fPPat2[] = "fPPat2";
inline constexpr char fPPat3[] = "fPPat3";
inline constexpr char fPPat4[] = "fPPat4";
inline constexpr char fPPat5[] = "fPPat5";
inline constexpr char fPPat6[] = "fPPat6";
inline constexpr char fPPat7[] = "fPPat7";
inline constexpr char fPPat8[] = "fPPat8";
inline constexpr char fPPat9[] = "fPPat9";
// These are both header fields and settings fields. In settingsFields, fZHasu, fZSyori and fYusen
// are one-character texts that hold a number, fZRitsu is int16 with the tax-rate range, and fSyaCD
// is int16.
inline constexpr char fSyaCD[] = "fSyaCD";
inline constexpr char fYusen[] = "fYusen";
inline constexpr char fZHasu[] = "fZHasu";
inline constexpr char fZRitsu[] = "fZRitsu";
inline constexpr char fZSyori[] = "fZSyori";

// Q8MEISAI.DB, Q8WMEI.DB
inline constexpr char fBikou2[] = "fBikou2";
// fEGen, fEKei and their numbered forms parallel the fTEGen and fTEKei names of the work-items
// tables, but they are separate constants held only by the line table and its clipboard.
inline constexpr char fDate[] = "fDate";
inline constexpr char fEGen[] = "fEGen";
inline constexpr char fEGen1[] = "fEGen1";
inline constexpr char fEGen2[] = "fEGen2";
inline constexpr char fEKei[] = "fEKei";
inline constexpr char fEKei1[] = "fEKei1";
inline constexpr char fEKei2[] = "fEKei2";
inline constexpr char fGen[] = "fGen";
inline constexpr char fGSu[] = "fGSu";
inline constexpr char fGyoKu[] = "fGyoKu";
inline constexpr char fGyoNo[] = "fGyoNo";
inline constexpr char fHatCD[] = "fHatCD";
inline constexpr char fKake[] = "fKake";
// fKaMei0 to fKaMei5 start at 0, so numbered(fKaMei, 0) gives "fKaMei0", and a loop starting at 1
// misses the first member.
inline constexpr char fKaMei0[] = "fKaMei0";
inline constexpr char fKaMei1[] = "fKaMei1";
inline constexpr char fKaMei2[] = "fKaMei2";
inline constexpr char fKaMei3[] = "fKaMei3";
inline constexpr char fKaMei4[] = "fKaMei4";
inline constexpr char fKaMei5[] = "fKaMei5";
inline constexpr char fKeihi[] = "fKeihi";
inline constexpr char fKinStr[] = "fKinStr";
inline constexpr char fMasGen[] = "fMasGen";
inline constexpr char fMasTan[] = "fMasTan";
inline constexpr char fMGen[] = "fMGen";
// fMKake1 to fMKake5 form the family of the prefix fMKake, numbered from 1 with no fMKake0.
inline constexpr char fMKake1[] = "fMKake1";
inline constexpr char fMKake2[] = "fMKake2";
inline constexpr char fMKake3[] = "fMKake3";
inline constexpr char fMKake4[] = "fMKake4";
inline constexpr char fMKake5[] = "fMKake5";
inline constexpr char fMSu[] = "fMSu";
inline constexpr char fMTan[] = "fMTan";
inline constexpr char fRitsu1[] = "fRitsu1";
inline constexpr char fRitsu2[] = "fRitsu2";
inline constexpr char fRoumu[] = "fRoumu";
inline constexpr char fSHin[] = "fSHin";
inline constexpr char fSouTan[] = "fSouTan";
inline constexpr char fTanStr[] = "fTanStr";
inline constexpr char fTeiTan[] = "fTeiTan";

// Q8MEISAI.DB, Q8WMEI.DB, Q6HINSET.db
inline constexpr char fHinCD[] = "fHinCD";

// Q8MEISAI.DB, Q8WMEI.DB, Q6hink.DB, Q8GRP.DB, Q6TANI.DB, Q6KOM.DB, Q6FUK.DB, Q6KIS.DB, Q7HINCD.DB,
// Q6JYOMEI.DB, Q8PRH.db, Q6HAT.db, Q8HINMEI.DB, Q7HIMST.DB
inline constexpr char fMei[] = "fMei";

// Q8MEISAI.DB, Q8WMEI.DB, Q7HINCD.DB, Q8HINMEI.DB
inline constexpr char fHokyu[] = "fHokyu";

// Q8MEISAI.DB, Q8WMEI.DB, Q8HINMEI.DB
inline constexpr char fExpCD1[] = "fExpCD1";
inline constexpr char fExpCD2[] = "fExpCD2";
inline constexpr char fHinban[] = "fHinban";
inline constexpr char fImage[] = "fImage";
// fKake1 is held by the line tables and the items table, while fKake2 to fKake5 appear only under
// Q8HINMEI.DB. items() in itemsmastertables.cpp builds all five from one float64 spec with format
// "0.0000;;#". No fKake prefix constant exists, and fKake alone is a separate line-table field.
inline constexpr char fKake1[] = "fKake1";
inline constexpr char fTani[] = "fTani";
inline constexpr char fTiiki[] = "fTiiki";

// Q8MEISAI.DB, Q8WMEI.DB, Q8HINMEI.DB, Q7HIMST.DB
inline constexpr char fHinsyu[] = "fHinsyu";

// Q8MEISAI.DB, Q8WMEI.DB, Q8SYA.db, Q8HINMEI.DB
inline constexpr char fURL[] = "fURL";

// Q8MEISAI.DB, Q8WMEI.DB, Q8drv.DB
inline constexpr char fHikCD[] = "fHikCD";

// Q8TIS.DB, Q6KIS.DB
inline constexpr char fCD2[] = "fCD2";

// Q8TIS.DB, Q8SYA.db
inline constexpr char fAdd1[] = "fAdd1";
// These are shared by Q8TIS.DB and Q8SYA.db. The header's own versions carry a leading T, as
// fTAdd1, fTTel1 and fTYubin above.
inline constexpr char fAdd2[] = "fAdd2";
inline constexpr char fTel1[] = "fTel1";
inline constexpr char fTel2[] = "fTel2";
inline constexpr char fYubin[] = "fYubin";

// Q6HINSET.db
inline constexpr char fBai[] = "fBai";
// These match the set-rows table in itemsmastertables.cpp, whose primary key is fCD;fGyo. foCD and
// foHinCD differ from fCD and fHinCD by an extra o; sameField ignores case but still compares
// every letter, so they never match.
inline constexpr char fGyo[] = "fGyo";
inline constexpr char foCD[] = "foCD";
inline constexpr char foHinCD[] = "foHinCD";

// Q6JYOMEI.DB
inline constexpr char fMei4[] = "fMei4";
inline constexpr char fMei5[] = "fMei5";
inline constexpr char fMei6[] = "fMei6";

// Q6KIS.DB
inline constexpr char fCD1[] = "fCD1";
// The S and E pairs here (fHinS1/fHinE1, fHinS2/fHinE2, fHSyuS/fHSyuE) have no prefix constant and
// are spelt out.
inline constexpr char fHinE1[] = "fHinE1";
inline constexpr char fHinE2[] = "fHinE2";
inline constexpr char fHinS1[] = "fHinS1";
inline constexpr char fHinS2[] = "fHinS2";
inline constexpr char fHSyuE[] = "fHSyuE";
inline constexpr char fHSyuS[] = "fHSyuS";
inline constexpr char fSyuTai[] = "fSyuTai";

// Q6TANI.DB
inline constexpr char fCode[] = "fCode";

// Q6hink.DB
inline constexpr char fPath[] = "fPath";

// Q7Grid.DB
inline constexpr char fCColor[] = "fCColor";
inline constexpr char fFColor[] = "fFColor";
inline constexpr char fFldName[] = "fFldName";
// sameField("FNO", fNo) is true, while sameField("fNo1", fNo) is false.
inline constexpr char fNo[] = "fNo";
inline constexpr char fRead[] = "fRead";
inline constexpr char fTAlign[] = "fTAlign";
inline constexpr char fWidth[] = "fWidth";

// Q7HINCD.DB
inline constexpr char fFTanCD[] = "fFTanCD";
// fKakeMei1 to fKakeMei5 have the prefix fKakeMei listed below; numbered(fKakeMei, 5) yields
// "fKakeMei5".
inline constexpr char fKakeMei1[] = "fKakeMei1";
inline constexpr char fKakeMei2[] = "fKakeMei2";
inline constexpr char fKakeMei3[] = "fKakeMei3";
inline constexpr char fKakeMei4[] = "fKakeMei4";
inline constexpr char fKakeMei5[] = "fKakeMei5";

// Q8HINMEI.DB
inline constexpr char fClip[] = "fClip";
inline constexpr char fColor[] = "fColor";
inline constexpr char fKake2[] = "fKake2";
inline constexpr char fKake3[] = "fKake3";
inline constexpr char fKake4[] = "fKake4";
inline constexpr char fKake5[] = "fKake5";
inline constexpr char fLine[] = "fLine";
inline constexpr char fLMode[] = "fLMode";
inline constexpr char fPen[] = "fPen";
// items() defines fSetFlg as a one-character text that holds a number.
inline constexpr char fSetFlg[] = "fSetFlg";
inline constexpr char fSymbol[] = "fSymbol";
inline constexpr char fTanka[] = "fTanka";
inline constexpr char fTeika[] = "fTeika";
inline constexpr char fType1[] = "fType1";

// Q8PRH.db
inline constexpr char fBi2M[] = "fBi2M";
inline constexpr char fBiM[] = "fBiM";
// fExpCD1M and fExpCD2M carry the digit before the trailing M, so numbered cannot build them from
// any prefix.
inline constexpr char fExpCD1M[] = "fExpCD1M";
inline constexpr char fExpCD2M[] = "fExpCD2M";
inline constexpr char fGyoM[] = "fGyoM";
inline constexpr char fHBanM[] = "fHBanM";
inline constexpr char fHin2M[] = "fHin2M";
inline constexpr char fHin3M[] = "fHin3M";
inline constexpr char fHinM[] = "fHinM";
inline constexpr char fHyoM[] = "fHyoM";
inline constexpr char fImgM[] = "fImgM";
inline constexpr char fKaMeiM[] = "fKaMeiM";
inline constexpr char fKinM[] = "fKinM";
inline constexpr char fMoji1[] = "fMoji1";
inline constexpr char fMoji2[] = "fMoji2";
inline constexpr char fSuM[] = "fSuM";
inline constexpr char fTaniM[] = "fTaniM";
inline constexpr char fTanM[] = "fTanM";
inline constexpr char fTeiKinM[] = "fTeiKinM";
inline constexpr char fTeiTanM[] = "fTeiTanM";
inline constexpr char fURLM[] = "fURLM";
inline constexpr char fYMDM[] = "fYMDM";

// Q8SYA.db
inline constexpr char fMail[] = "fMail";

// Q8drv.DB
inline constexpr char fAColor[] = "fAColor";
// These are the settings names defined by settingsFields in installationtables.cpp. There the
// families are built in numeric order, and fBunS/fBunE are interleaved in pairs, unlike the
// alphabetical listing here, where fBunE10 follows fBunE1.
inline constexpr char fAHinCD[] = "fAHinCD";
inline constexpr char fAHsyCD[] = "fAHsyCD";
inline constexpr char fBunE1[] = "fBunE1";
inline constexpr char fBunE10[] = "fBunE10";
inline constexpr char fBunE2[] = "fBunE2";
inline constexpr char fBunE3[] = "fBunE3";
inline constexpr char fBunE4[] = "fBunE4";
inline constexpr char fBunE5[] = "fBunE5";
inline constexpr char fBunE6[] = "fBunE6";
inline constexpr char fBunE7[] = "fBunE7";
inline constexpr char fBunE8[] = "fBunE8";
inline constexpr char fBunE9[] = "fBunE9";
inline constexpr char fBunMei1[] = "fBunMei1";
inline constexpr char fBunMei2[] = "fBunMei2";
inline constexpr char fBunS1[] = "fBunS1";
inline constexpr char fBunS10[] = "fBunS10";
inline constexpr char fBunS2[] = "fBunS2";
inline constexpr char fBunS3[] = "fBunS3";
inline constexpr char fBunS4[] = "fBunS4";
inline constexpr char fBunS5[] = "fBunS5";
inline constexpr char fBunS6[] = "fBunS6";
inline constexpr char fBunS7[] = "fBunS7";
inline constexpr char fBunS8[] = "fBunS8";
inline constexpr char fBunS9[] = "fBunS9";
inline constexpr char fFLSu1[] = "fFLSu1";
inline constexpr char fFMSu1[] = "fFMSu1";
inline constexpr char fFName[] = "fFName";
inline constexpr char fFSize[] = "fFSize";
inline constexpr char fGSyori[] = "fGSyori";
inline constexpr char fHaHin[] = "fHaHin";
inline constexpr char fHaHinCD[] = "fHaHinCD";
inline constexpr char fJyun[] = "fJyun";
inline constexpr char fKinHa[] = "fKinHa";
inline constexpr char fKouRen[] = "fKouRen";
// fMBCol, fMBold and fMCol run 1 to 8 and then 11, with no 9 or 10. This matches
// kColouredLineKinds in installationtables.cpp.
inline constexpr char fMBCol1[] = "fMBCol1";
inline constexpr char fMBCol11[] = "fMBCol11";
inline constexpr char fMBCol2[] = "fMBCol2";
inline constexpr char fMBCol3[] = "fMBCol3";
inline constexpr char fMBCol4[] = "fMBCol4";
inline constexpr char fMBCol5[] = "fMBCol5";
inline constexpr char fMBCol6[] = "fMBCol6";
inline constexpr char fMBCol7[] = "fMBCol7";
inline constexpr char fMBCol8[] = "fMBCol8";
inline constexpr char fMBold1[] = "fMBold1";
inline constexpr char fMBold11[] = "fMBold11";
inline constexpr char fMBold2[] = "fMBold2";
inline constexpr char fMBold3[] = "fMBold3";
inline constexpr char fMBold4[] = "fMBold4";
inline constexpr char fMBold5[] = "fMBold5";
inline constexpr char fMBold6[] = "fMBold6";
inline constexpr char fMBold7[] = "fMBold7";
inline constexpr char fMBold8[] = "fMBold8";
inline constexpr char fMCol1[] = "fMCol1";
inline constexpr char fMCol11[] = "fMCol11";
inline constexpr char fMCol2[] = "fMCol2";
inline constexpr char fMCol3[] = "fMCol3";
inline constexpr char fMCol4[] = "fMCol4";
inline constexpr char fMCol5[] = "fMCol5";
inline constexpr char fMCol6[] = "fMCol6";
inline constexpr char fMCol7[] = "fMCol7";
inline constexpr char fMCol8[] = "fMCol8";
// fMeiPat1 to fMeiPat5 match series(text("fMeiPat", 32), 1, 5) in settingsFields.
inline constexpr char fMeiPat1[] = "fMeiPat1";
inline constexpr char fMeiPat2[] = "fMeiPat2";
inline constexpr char fMeiPat3[] = "fMeiPat3";
inline constexpr char fMeiPat4[] = "fMeiPat4";
inline constexpr char fMeiPat5[] = "fMeiPat5";
inline constexpr char fNengo[] = "fNengo";
// settingsFields builds the fRou family through labourPrices from float64("fRou"); the members
// listed here are fRou1 to fRou5.
inline constexpr char fRou1[] = "fRou1";
inline constexpr char fRou2[] = "fRou2";
inline constexpr char fRou3[] = "fRou3";
inline constexpr char fRou4[] = "fRou4";
inline constexpr char fRou5[] = "fRou5";
inline constexpr char fSuHa[] = "fSuHa";
inline constexpr char fSuSyo[] = "fSuSyo";
inline constexpr char fTaniMd[] = "fTaniMd";
inline constexpr char fTanSyo[] = "fTanSyo";
// fTHasu1 to fTHasu6 match series(int32("fTHasu"), 1, 6) in settingsFields.
inline constexpr char fTHasu1[] = "fTHasu1";
inline constexpr char fTHasu2[] = "fTHasu2";
inline constexpr char fTHasu3[] = "fTHasu3";
inline constexpr char fTHasu4[] = "fTHasu4";
inline constexpr char fTHasu5[] = "fTHasu5";
inline constexpr char fTHasu6[] = "fTHasu6";
inline constexpr char fWa[] = "fWa";

// TaniTbl.db
inline constexpr char fTan[] = "fTan";

// Prefixes of numbered families (fPPat1 to fPPat10 …): numbered(fPPat, 3) is "fPPat3".
inline constexpr char fBunE[] = "fBunE";
// None of these prefixes is itself a field name listed above; they exist only to be passed to
// numbered.
inline constexpr char fBunMei[] = "fBunMei";
inline constexpr char fBunS[] = "fBunS";
inline constexpr char fJyo[] = "fJyo";
inline constexpr char fKakeMei[] = "fKakeMei";
inline constexpr char fKaMei[] = "fKaMei";
inline constexpr char fMBCol[] = "fMBCol";
inline constexpr char fMBold[] = "fMBold";
inline constexpr char fMCol[] = "fMCol";
inline constexpr char fMeiPat[] = "fMeiPat";
inline constexpr char fMKake[] = "fMKake";
inline constexpr char fPPat[] = "fPPat";
// fPPatS is a family of its own, separate from fPPat. Matching names by the shorter prefix would
// wrongly take in its members.
inline constexpr char fPPatS[] = "fPPatS";
inline constexpr char fRou[] = "fRou";
inline constexpr char fTHasu[] = "fTHasu";

// Look-up fields the editor's line table shows beside its stored fields.
inline constexpr char fHatMei[] = "fHatMei";
// No table group above lists these. fFSiki1 and fFSiki2 are distinct from the stored fSiki1 and
// fSiki2 of Q6FUK.DB and Q6KIS.DB.
inline constexpr char fFSiki1[] = "fFSiki1";
inline constexpr char fFSiki2[] = "fFSiki2";

/// Whether `name` names the field `field`, letters compared without regard to case as the
/// tables compare field names.
inline bool sameField(QStringView name, const char* field)
{
    // The comparison returns 0 only when both names have the same length and the same letters up
    // to case. So sameField(u"FCD", fCD) is true, while sameField(u"fCD1", fCD) and
    // sameField(u"fC", fCD) are false. The constant is read as Latin-1, which these ASCII names
    // satisfy.
    return name.compare(QLatin1StringView(field), Qt::CaseInsensitive) == 0;
}

/// The member `number` of the numbered family `prefix`.
inline QString numbered(const char* prefix, int number)
{
    // QString::number writes plain decimal without padding: numbered(fPPat, 3) is "fPPat3" and
    // numbered(fPPat, 10) is "fPPat10". Nothing checks that the result names a listed field, so
    // numbered(fMCol, 9) returns "fMCol9" although that family skips 9.
    return QString::fromLatin1(prefix) + QString::number(number);
}

} // namespace rova::fld
