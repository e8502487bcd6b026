"""Invented names of the demo day: horses, people, farms, owners and stallions."""

SYLLABLES = ("ア カ サ タ ナ ハ マ ヤ ラ ワ イ キ シ チ ニ ヒ ミ リ ウ ク ス ツ ヌ フ ム ユ ル "
             "エ ケ セ テ ネ ヘ メ レ オ コ ソ ト ノ ホ モ ヨ ロ ン ガ ギ グ ゴ ザ ジ ズ ダ デ ド "
             "バ ビ ブ ベ ボ パ ピ プ ポ ー ッ").split()
SURNAMES = ("青木 石川 上田 遠藤 大野 岡本 加藤 北村 工藤 小林 斎藤 坂本 清水 杉山 高橋 田中 "
            "千葉 土屋 中村 西田 野口 橋本 原田 平野 福田 藤井 松本 三浦 村上 森田 山口 吉田").split()
PLACES = "浦河 新冠 新ひだか 日高 平取 様似 えりも 門別 千歳 安平 むかわ 鹿児島".split()
FARMS = ("青葉牧場 北斗ファーム 白樺牧場 丘の上牧場 若草ファーム 星野牧場 川辺牧場 "
         "朝日ファーム 春風牧場 大地ファーム").split()
OWNERS = ("山田商事 海風ホールディングス 青空レーシング 田中一郎 佐々木花子 緑園 "
          "ひかり競走馬 北辰物産 鈴木二郎 ミナト興業").split()

# Stallions standing today, the most popular first, and the older ones that sired the dams.
SIRES = ("ブラヴァリオン セルヴィアーノ カルダモント オルフェリオ ザンテルボルト グラナディオ "
         "ヴィンセリオ アストラメイル ロッソヴェール ミルヴァーニ テンペスタリオ ガルデニオス "
         "シエロアルト フェルナンディ ベルカントーレ エルドラディス クラウディオン マルティヴォ "
         "ソルヴェント リヴァンテール ノクトヴァイン アルジェンティオ ドラグナード ヴァレンシード "
         "イグナシオン ルミナリオ カステルモア ドゥカーレオ バルトローザ エスパーダオ "
         "ヴォルカニオ ゼフィランテ オルトレマーレ カンパニーレオ グロリアーゼ ネブラスカイ "
         "トルメンティオ ヴェスパード ランツェロット アクアマリオン フォルティシオ メリディアーノ "
         "セントヴァルド ラピスルーチェ ヴィクトワーズ ブリランティオ ガラティオン ドミナール "
         "ペルセヴァンス コルネリオン スカーレットオ ティンバーロア ハルモニオス エクセリード").split()
DAM_SIRES = ("アルマヴィーダ ベネトリオ カンパネルロ ディアマンテオ エストレーノ フィオレンツォ "
             "グレンドリア ホライゾニア イルミナード ジャスティオン カリスタード ルクセンダー "
             "マグノリオン ノーブルフィン オリンピアード パラディオス クワトロセイル ロザリオン "
             "シルヴァード トゥルナード ウルティモア ヴェネツィオ ウィンザリオ クセルクス "
             "ユーフォリオン ゼニスロード アトラスミル ブルネッロオ カメリアード デルフィニオ "
             "エメラルディオ フランカリオ ガルヴァニオ ヘリオトープ イズモアルト ジェラルディオ "
             "ケストレルオ レオナルディオ モンテクリオ ナヴァロンド オクタヴィオン プレスティオ "
             "クインテリオ ラファエリオ サンテリアス トリスタニオ ユーリカント ヴァンガーディ "
             "ウォーデンヒル クレセンティオ ホムラカザリ ゾディアクス アンバーリッジ ボレアリオン").split()


class Names:
    """Draws names: horses' names once each, stallions by their popularity."""

    def __init__(self, rng):
        self.rng = rng
        self.used = set(SIRES) | set(DAM_SIRES)

    def horse(self):
        while True:
            name = "".join(self.rng.choice(SYLLABLES) for _ in range(self.rng.randint(4, 8)))
            if name[0] not in "ーッン" and name not in self.used:
                self.used.add(name)
                return name

    def stallion(self, pool):
        # The first of a pool cover many mares, the last a few: weights 1/6, 1/7, ...
        return self.rng.choices(pool, weights=[1 / (rank + 6) for rank in range(len(pool))])[0]
