#pragma once

#include <QString>

// Codes of the data files turned into display texts. Every window and output goes through
// these, so they all show the same words. A code without a row gives an empty text unless
// its table names another fallback.
class CodeTables {
public:
    static QString GetJyoName(int jyoCode);
    static int GetJyoCode(const QString& jyoName);
    static QString GetSyubetuName(int syubetu);
    static int GetJyokenIndex(int syubetu);
    static QString GetJyokenName(int jyoken);
    static QString GetJyuryoName(int jyuryo);
    static QString GetTrackName(int trackCode);
    static int IsDirt(int trackCode);
    static QString GetYoubiName(int youbi);
    static QString GetGradeName(const QString& grade, int syubetu);
    static QString GetKigoName(const QString& kigo);
    static QString GetTenkoName(int tenko);
    static QString GetBabaName(int baba);
    static QString GetHinsyuName(int hinsyu);
    static QString GetKeiroName(int keiro);
    static QString GetSeibetuName(int seibetu);
    static QString GetSyozokuName(int syozoku);
    static QString GetUmaKigoName(int umaKigo);
    static QString GetIjyoName(int ijyo);
    static QString GetTyakusaName(const QString& tyakusa);
    static QString GetMaruNumber(const QString& umaban);
    // The distance coefficient of the speed figure: tenths of a second per figure point; -1.0
    // for a distance without one.
    static double GetKyoriSisu(int kyori);
};
