<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>tekora::AboutBox</name>
    <message>
        <source>Qt 6 版 Tekora222 開発チーム</source>
        <translation>Qt 6 version, Tekora222 team</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tekora::AutomaticSolve</name>
    <message>
        <source>自動モード</source>
        <translation>Automatic mode</translation>
    </message>
    <message>
        <source>手動モード</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>途中で状態が変わったため、揃っていません。</source>
        <translation>The cube was changed during the solve, so it is not solved.</translation>
    </message>
</context>
<context>
    <name>tekora::CaseChooser</name>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>tekora::CaseDrillRun</name>
    <message>
        <source>練習するケースを選んでください。</source>
        <translation>Choose the cases to practise.</translation>
    </message>
</context>
<context>
    <name>tekora::CaseTrainerWindow</name>
    <message>
        <source>ケース練習</source>
        <translation>Case trainer</translation>
    </message>
    <message>
        <source>ケース</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>最高</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>認識平均</source>
        <translation>Recognition</translation>
    </message>
    <message>
        <source>直近5回</source>
        <translation>Last five</translation>
    </message>
    <message>
        <source>崩し方</source>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>次</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Abandon</translation>
    </message>
    <message>
        <source>遅いケースを多めに出す</source>
        <translation>Pose slow cases more often</translation>
    </message>
    <message>
        <source>持ち方をランダムにする（色ニュートラル）</source>
        <translation>Hold the cube at random (colour neutral)</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>ケース練習の記録を読めません（%1）。</source>
        <translation>Cannot read the case trainer&apos;s records (%1).</translation>
    </message>
    <message>
        <source>はじめに %1</source>
        <translation>First %1</translation>
    </message>
    <message>
        <source>自分の手順: %1</source>
        <translation>Own formula: %1</translation>
    </message>
    <message>
        <source>認識 %1 秒</source>
        <translation>Recognition %1 s</translation>
    </message>
    <message>
        <source>（ヒントあり）</source>
        <translation> (hint shown)</translation>
    </message>
    <message>
        <source>記録できませんでした</source>
        <translation>Not recorded</translation>
    </message>
    <message>
        <source>自分の手順</source>
        <translation>Own formula</translation>
    </message>
    <message>
        <source>%1 の自分の手順</source>
        <translation>Own formula for %1</translation>
    </message>
    <message>
        <source>図の向きから</source>
        <translation>From the angle shown</translation>
    </message>
    <message>
        <source>上の層を %1 回した向きから</source>
        <translation>With the top layer turned %1</translation>
    </message>
    <message>
        <source>手順が空です。</source>
        <translation>The formula is empty.</translation>
    </message>
    <message>
        <source>%1 手目は手ではありません（U D F B R L X Y Z のあとに + - 2）。</source>
        <translation>Move %1 is no move (U D F B R L X Y Z, then + - 2).</translation>
    </message>
    <message>
        <source>%1、最初の層が下に残りません。</source>
        <translation>%1 the first layer does not stay at the bottom.</translation>
    </message>
    <message>
        <source>%1、上下の面がそろいません（向きの違うコーナー %2 個）。</source>
        <translation>%1 the top and bottom faces are not oriented (%2 corners twisted).</translation>
    </message>
    <message>
        <source>%1、このケースが解けません（最後に上の層をどう回してもコーナー %2 個が違います）。</source>
        <translation>%1 the case is not solved (%2 corners wrong, whatever top-layer turn follows).</translation>
    </message>
    <message>
        <source>登録できません: %1</source>
        <translation>Not saved: %1</translation>
    </message>
    <message>
        <source>保存できませんでした（%1）。</source>
        <translation>Could not be saved (%1).</translation>
    </message>
    <message>
        <source>登録しました。</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>削除しました。</source>
        <translation>Removed.</translation>
    </message>
    <message>
        <source>式をまとめて入力したため、記録しません</source>
        <translation>Not recorded: a formula was entered in one go</translation>
    </message>
    <message>
        <source>手順が長すぎます（%1 手まで）。</source>
        <translation>The formula is too long (%1 moves at most).</translation>
    </message>
</context>
<context>
    <name>tekora::ChallengeMode</name>
    <message>
        <source>チャレンジモード</source>
        <translation>Challenge mode</translation>
    </message>
    <message>
        <source>手動モード</source>
        <translation>Manual mode</translation>
    </message>
</context>
<context>
    <name>tekora::ChallengeWindow</name>
    <message>
        <source>チャレンジモード</source>
        <translation>Challenge mode</translation>
    </message>
    <message>
        <source>レベルのクリア</source>
        <translation>Reset level</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>手以下で</source>
        <translation>turns or fewer</translation>
    </message>
    <message>
        <source>入力した式</source>
        <translation>Entered</translation>
    </message>
    <message>
        <source>式</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>現在のレベル</source>
        <translation>Current level</translation>
    </message>
    <message>
        <source>No. 選択</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>判定する</source>
        <translation>Judge</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>tekora::ColourEntryWindow</name>
    <message>
        <source>色入れ</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>表側</source>
        <translation>Front side</translation>
    </message>
    <message>
        <source>裏側</source>
        <translation>Back side</translation>
    </message>
    <message>
        <source>選択した色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>色を選択し、面をクリックしてください</source>
        <translation>Choose a colour, then click the stickers</translation>
    </message>
    <message>
        <source>配色決定</source>
        <translation>Take colours</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>初期色</source>
        <translation>Start colours</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>この配色でよいですか？</source>
        <translation>Take these colours?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>橙</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>白色が多すぎます！</source>
        <translation>Too many white stickers!</translation>
    </message>
    <message>
        <source>緑色が多すぎます！</source>
        <translation>Too many green stickers!</translation>
    </message>
    <message>
        <source>橙色が多すぎます！</source>
        <translation>Too many orange stickers!</translation>
    </message>
    <message>
        <source>黄色が多すぎます！</source>
        <translation>Too many yellow stickers!</translation>
    </message>
    <message>
        <source>赤色が多すぎます！</source>
        <translation>Too many red stickers!</translation>
    </message>
    <message>
        <source>青色が多すぎます！</source>
        <translation>Too many blue stickers!</translation>
    </message>
    <message>
        <source>上面</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>前面</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>右面</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>下面</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>後面</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>左面</source>
        <translation>Left</translation>
    </message>
</context>
<context>
    <name>tekora::Help</name>
    <message>
        <source>ヘルプファイル「TEKORA22 help.txt」が見つかりません。<byte value="xd"/>
プログラムと同じフォルダーに置いてください。</source>
        <translation>The help file &quot;TEKORA22 help.txt&quot; was not found.<byte value="xd"/>
Please put it in the program&apos;s folder.</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>ヘルプファイル「TEKORA22 help.txt」を開けませんでした。<byte value="xd"/>
テキストファイルを開くプログラムがありません。</source>
        <translation>The help file &quot;TEKORA22 help.txt&quot; could not be opened.<byte value="xd"/>
No program opens text files.</translation>
    </message>
</context>
<context>
    <name>tekora::HistoryWindow</name>
    <message>
        <source>回転式履歴222</source>
        <translation>Move history 222</translation>
    </message>
    <message>
        <source>式</source>
        <translation>In</translation>
    </message>
    <message>
        <source>式入力</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>履歴クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tekora::KeyboardTurning</name>
    <message>
        <source>キー: %1</source>
        <translation>Key: %1</translation>
    </message>
</context>
<context>
    <name>tekora::MainWindow</name>
    <message>
        <source>左へ</source>
        <translation>←</translation>
    </message>
    <message>
        <source>右へ</source>
        <translation>→</translation>
    </message>
    <message>
        <source>右下へ</source>
        <translation>↘</translation>
    </message>
    <message>
        <source>左上へ</source>
        <translation>↖</translation>
    </message>
    <message>
        <source>右上へ</source>
        <translation>↗</translation>
    </message>
    <message>
        <source>左下へ</source>
        <translation>↙</translation>
    </message>
    <message>
        <source>上面:U</source>
        <translation>Up:U</translation>
    </message>
    <message>
        <source>前面:F</source>
        <translation>Front:F</translation>
    </message>
    <message>
        <source>右面:R</source>
        <translation>Right:R</translation>
    </message>
    <message>
        <source>左面:L</source>
        <translation>Left:L</translation>
    </message>
    <message>
        <source>後面:B</source>
        <translation>Back:B</translation>
    </message>
    <message>
        <source>下面:D</source>
        <translation>Down:D</translation>
    </message>
    <message>
        <source>手動モード</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>上面</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>左面</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>前面</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>後面</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>右面</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>下面</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>  面の持ち変え </source>
        <translation>  Turn the cube </translation>
    </message>
    <message>
        <source>＋</source>
        <translation>＋</translation>
    </message>
    <message>
        <source>－</source>
        <translation>－</translation>
    </message>
    <message>
        <source>２</source>
        <translation>２</translation>
    </message>
    <message>
        <source>ON/OFF</source>
        <translation>ON/OFF</translation>
    </message>
    <message>
        <source>ﾀｲﾏｰ</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>手順ごとに確認</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>自動解法</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>解法１</source>
        <translation>Way 1</translation>
    </message>
    <message>
        <source>解法２</source>
        <translation>Way 2</translation>
    </message>
    <message>
        <source>停止/再開</source>
        <translation>Pause/Resume</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>回転式表示</source>
        <translation>Show history</translation>
    </message>
    <message>
        <source>１手戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>初期状態</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>崩す</source>
        <translation>Scramble</translation>
    </message>
    <message>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ</source>
        <translation>File</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>支援モード</source>
        <translation>Support mode</translation>
    </message>
    <message>
        <source>チャレンジモード</source>
        <translation>Challenge mode</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>回転動作スピード</source>
        <translation>Turning speed</translation>
    </message>
    <message>
        <source>面の色入れ</source>
        <translation>Enter colours</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>TEKORAについて</source>
        <translation>About TEKORA</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>最短手順を表示</source>
        <translation>Show shortest solution</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>全面が揃っています。</source>
        <translation>All faces are solved.</translation>
    </message>
    <message>
        <source>最短 %1 手です。回しますか？</source>
        <translation>The shortest solution has %1 turns. Turn it?</translation>
    </message>
</context>
<context>
    <name>tekora::MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeCharts</name>
    <message>
        <source>時間の推移（秒）</source>
        <translation>Times (seconds)</translation>
    </message>
    <message>
        <source>回</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>推移</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>時間の分布</source>
        <translation>Spread of the times</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Solves</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>分布</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>グラフを表示できません（%1）。</source>
        <translation>The charts cannot be shown (%1).</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeEntry</name>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>ケース練習</source>
        <translation>Case trainer</translation>
    </message>
    <message>
        <source>練習の機能を読み込めません（%1）。</source>
        <translation>The practice cannot be loaded (%1).</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeRun</name>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>練習の記録ファイルが壊れていたため、%1 に移して新しく始めます。</source>
        <translation>The practice file was damaged: it was moved to %1 and a new one started.</translation>
    </message>
    <message>
        <source>練習の記録ファイルに書き込めません（%1）。今回の記録は保存されません。</source>
        <translation>The practice file cannot be written (%1). The solves of this run will not be saved.</translation>
    </message>
    <message>
        <source>練習の記録ファイルは新しい版のプログラムで作られています。ファイルはそのままにし、今回の記録は保存されません。</source>
        <translation>The practice file was made by a newer version of the program. It is left as it is, and the solves of this run will not be saved.</translation>
    </message>
    <message>
        <source>練習の記録ファイルを開けません（%1）。今回の記録は保存されません。</source>
        <translation>The practice file cannot be opened (%1). The solves of this run will not be saved.</translation>
    </message>
    <message>
        <source>記録できませんでした</source>
        <translation>Not recorded</translation>
    </message>
    <message>
        <source>解いた記録を保存できませんでした（%1）。</source>
        <translation>The solve could not be recorded (%1).</translation>
    </message>
    <message>
        <source>最短手数で解けました</source>
        <translation>Solved in the fewest turns</translation>
    </message>
    <message>
        <source>あと %1 手で最短</source>
        <translation>%1 more than the shortest</translation>
    </message>
    <message>
        <source>式をまとめて入力したため、記録しません</source>
        <translation>Not recorded: a formula was entered in one go</translation>
    </message>
    <message>
        <source>練習の記録ファイルの名前に、ほかのプログラムの SQLite ファイルがあります。ファイルはそのままにし、今回の記録は保存されません。</source>
        <translation>The practice record file&apos;s name holds another program&apos;s SQLite file. It is left as it is, and this session&apos;s solves are not saved.</translation>
    </message>
    <message>
        <source>練習の記録ファイルは、ほかのユーザーが置いたかもしれないシンボリックリンクです。リンクはたどらず、今回の記録は保存されません。</source>
        <translation>The practice record file is a symbolic link another user may have put there. It is not followed, and this session&apos;s solves are not saved.</translation>
    </message>
    <message>
        <source>記録の保存を待っています</source>
        <translation>Waiting to save the solve</translation>
    </message>
    <message>
        <source>練習の記録ファイルをほかのプログラムが使い続けています。記録 %1 件は、使えるようになりしだい保存します。</source>
        <translation>Another program keeps using the practice record file. %1 records will be saved as soon as it is free.</translation>
    </message>
    <message>
        <source>%1 行目：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>時間を入力して Enter で記録します。</source>
        <translation>Type a time and press Enter to record it.</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeSolvesModel</name>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ペナルティ</source>
        <translation>Penalty</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>スクランブル</source>
        <translation>Scramble</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>日付なし</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>計時</source>
        <translation>Timer</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeStatsTable</name>
    <message>
        <source>現在</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>最良</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>単発</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Solves</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>効率</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>%1（DNF %2）</source>
        <translation>%1 (DNF %2)</translation>
    </message>
</context>
<context>
    <name>tekora::PracticeWindow</name>
    <message>
        <source>セッション1</source>
        <translation>Session 1</translation>
    </message>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>セッション</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>新規…</source>
        <translation>New…</translation>
    </message>
    <message>
        <source>名前の変更…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>削除…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>読み込み…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>書き出し…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>スクランブル</source>
        <translation>Scramble</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Abandon</translation>
    </message>
    <message>
        <source>インスペクション</source>
        <translation>Inspection</translation>
    </message>
    <message>
        <source>コメント…</source>
        <translation>Comment…</translation>
    </message>
    <message>
        <source>記録の削除…</source>
        <translation>Delete solve…</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>「%1」という名前のセッションはもうあります。別の名前にしてください。</source>
        <translation>A session named &quot;%1&quot; exists already. Please choose another name.</translation>
    </message>
    <message>
        <source>そのセッションか記録はもうありません。別に開いているプログラムが消したのかもしれません。</source>
        <translation>That session or solve is gone (another copy of the program may have deleted it).</translation>
    </message>
    <message>
        <source>名前が空です。名前を入れてください。</source>
        <translation>The name is empty. Please enter a name.</translation>
    </message>
    <message>
        <source>その値は記録できません。</source>
        <translation>That value cannot be kept.</translation>
    </message>
    <message>
        <source>練習の記録に書き込めませんでした。何も変えていません。
%1</source>
        <translation>The practice record could not be written. Nothing was changed.
%1</translation>
    </message>
    <message>
        <source>記録を読めませんでした。何も書き出していません。
%1</source>
        <translation>The solves could not be read. Nothing was exported.
%1</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした。
%2</source>
        <translation>Could not write &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>「%1」に記録 %2 件を書き出しました。</source>
        <translation>Exported %2 solves to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ファイルが空です。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>csTimer のバックアップでも Twisty Timer のバックアップでもありません。</source>
        <translation>It is neither a csTimer backup nor a Twisty Timer backup.</translation>
    </message>
    <message>
        <source>JSON の書き方が正しくありません。</source>
        <translation>The JSON is not well formed.</translation>
    </message>
    <message>
        <source>値の種類が違います。</source>
        <translation>A value is of the wrong kind.</translation>
    </message>
    <message>
        <source>あるはずの値がありません。</source>
        <translation>A value that must be there is missing.</translation>
    </message>
    <message>
        <source>数が正しくありません。</source>
        <translation>A number is not valid.</translation>
    </message>
    <message>
        <source>ペナルティが正しくありません。</source>
        <translation>A penalty is not valid.</translation>
    </message>
    <message>
        <source>項目の数が 7 ではありません。</source>
        <translation>A row does not have 7 fields.</translation>
    </message>
    <message>
        <source>引用符の使い方が正しくありません。</source>
        <translation>A quote is not closed, or text follows a closing quote.</translation>
    </message>
    <message>
        <source>1 行目が Twisty Timer の見出しではありません。</source>
        <translation>The first line is not the Twisty Timer header.</translation>
    </message>
    <message>
        <source>UTF-8 でない文字があります。</source>
        <translation>A text is not UTF-8.</translation>
    </message>
    <message>
        <source>%1 行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>%1 バイト目</source>
        <translation>byte %1</translation>
    </message>
    <message>
        <source>「%1」を読めませんでした。
%2</source>
        <translation>Could not read &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>「%1」は読み込めませんでした。何も加えていません。
%2</source>
        <translation>&quot;%1&quot; could not be imported. Nothing was added.
%2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>セッション「%1」の %2 番目の記録で止まりました。</source>
        <translation>It stopped at solve %2 of the session &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>セッション「%1」を作れませんでした。</source>
        <translation>The session &quot;%1&quot; could not be made.</translation>
    </message>
    <message>
        <source>「%1」の記録を加えられませんでした。何も加えていません。
%2
%3</source>
        <translation>The solves of &quot;%1&quot; could not be added. Nothing was added.
%2
%3</translation>
    </message>
    <message>
        <source>「%1」から記録 %2 件を加えました（新しいセッション %3 個）。</source>
        <translation>Added %2 solves from &quot;%1&quot; (%3 new sessions).</translation>
    </message>
    <message>
        <source>すでにある記録と同じ %1 件は加えませんでした。</source>
        <translation>%1 solves that were there already were not added.</translation>
    </message>
    <message>
        <source>2×2×2 でないパズルの %1 件は除きました。</source>
        <translation>%1 solves of other puzzles than the 2×2×2 were left out.</translation>
    </message>
    <message>
        <source>練習の記録はファイルに保存できません。加えた記録はプログラムを終えると消えます。</source>
        <translation>The practice record cannot be saved to its file: what was added is gone when the program ends.</translation>
    </message>
    <message>
        <source>csTimer のバックアップ、全セッション (*.txt)</source>
        <translation>csTimer backup, every session (*.txt)</translation>
    </message>
    <message>
        <source>Twisty Timer のバックアップ、全セッション (*.csv)</source>
        <translation>Twisty Timer backup, every session (*.csv)</translation>
    </message>
    <message>
        <source>csTimer のセッション CSV、このセッション (*.csv)</source>
        <translation>csTimer session CSV, this session (*.csv)</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>csTimer・Twisty Timer のバックアップ (*.txt *.json *.csv)</source>
        <translation>csTimer and Twisty Timer backups (*.txt *.json *.csv)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>セッションを読めませんでした：%1</source>
        <translation>The sessions could not be read: %1</translation>
    </message>
    <message>
        <source>記録を読めませんでした：%1</source>
        <translation>The solves could not be read: %1</translation>
    </message>
    <message>
        <source>セッション%1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>新しいセッション</source>
        <translation>New session</translation>
    </message>
    <message>
        <source>セッションの名前：</source>
        <translation>Name of the session:</translation>
    </message>
    <message>
        <source>セッションの名前の変更</source>
        <translation>Rename the session</translation>
    </message>
    <message>
        <source>新しい名前：</source>
        <translation>New name:</translation>
    </message>
    <message>
        <source>セッション「%1」とその記録 %2 件を削除しますか？元には戻せません。</source>
        <translation>Delete the session &quot;%1&quot; and its %2 solves? This cannot be undone.</translation>
    </message>
    <message>
        <source>セッションの削除</source>
        <translation>Delete the session</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>%1 番の記録のコメント：</source>
        <translation>Comment of solve %1:</translation>
    </message>
    <message>
        <source>%1 番の記録（%2）を削除しますか？元には戻せません。</source>
        <translation>Delete solve %1 (%2)? This cannot be undone.</translation>
    </message>
    <message>
        <source>記録の削除</source>
        <translation>Delete the solve</translation>
    </message>
    <message>
        <source>ほかのプログラムが練習の記録を使っています。何も変えていません。しばらくしてからやり直してください。</source>
        <translation>Another program is using the practice records. Nothing was changed. Please try again in a moment.</translation>
    </message>
    <message>
        <source>記録を読めませんでした（%1）。</source>
        <translation>The records could not be read (%1).</translation>
    </message>
    <message>
        <source>%1 MB を超えます（読み込めるのはそこまでです）。セッションごとに書き出してください。</source>
        <translation>It would be larger than %1 MB, more than an import reads. Please export one session at a time.</translation>
    </message>
    <message>
        <source>NUL 文字があります。</source>
        <translation>It holds a NUL character.</translation>
    </message>
    <message>
        <source>入れ子が深すぎます。バックアップではありません。</source>
        <translation>It is nested too deeply: not a backup.</translation>
    </message>
    <message>
        <source>セッションの名前が空です。</source>
        <translation>A session&apos;s name is empty.</translation>
    </message>
    <message>
        <source>スクランブルしたキューブの展開図（上に U、横に L F R B、下に D）</source>
        <translation>The scrambled cube laid out flat (U on top, L F R B in a row, D below)</translation>
    </message>
</context>
<context>
    <name>tekora::RealCubeTiming</name>
    <message>
        <source>%1スタックマットの時間は記録できません。</source>
        <translation>%1 Stackmat times cannot be recorded.</translation>
    </message>
    <message>
        <source>スタックマットの信号がありません。タイマーをつないで電源を入れてください。</source>
        <translation>No signal from a Stackmat. Plug the timer in and switch it on.</translation>
    </message>
    <message>
        <source>スタックマットの信号を受けています。</source>
        <translation>Receiving the Stackmat&apos;s signal.</translation>
    </message>
</context>
<context>
    <name>tekora::SaveLoadActions</name>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>現在の状態を保存します。</source>
        <translation>The cube&apos;s state will be saved.</translation>
    </message>
    <message>
        <source>状態を保存できませんでした。</source>
        <translation>The state could not be saved.</translation>
    </message>
    <message>
        <source>保存された状態を呼び出します。</source>
        <translation>The saved state will be loaded.</translation>
    </message>
    <message>
        <source>保存された状態がありません。</source>
        <translation>There is no saved state.</translation>
    </message>
    <message>
        <source>保存された状態を読み込めませんでした。</source>
        <translation>The saved state could not be read.</translation>
    </message>
    <message>
        <source>状態を保存できませんでした。<byte value="xd"/>
「C22Jotai.tmp」はほかのユーザーが置いたリンクなので、その先には書き込みません。</source>
        <translation>The state could not be saved.<byte value="xd"/>
&quot;C22Jotai.tmp&quot; is a link another user put there, so nothing is written where it leads.</translation>
    </message>
</context>
<context>
    <name>tekora::SpeedDialog</name>
    <message>
        <source>動作表示の設定</source>
        <translation>Animation settings</translation>
    </message>
    <message>
        <source>回転動作のスピード</source>
        <translation>Turning speed</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>遅い</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>速い</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>動作表示なし</source>
        <translation>No motion</translation>
    </message>
    <message>
        <source>とても遅い</source>
        <translation>Very slow</translation>
    </message>
    <message>
        <source>とても速い</source>
        <translation>Very fast</translation>
    </message>
</context>
<context>
    <name>tekora::StackmatInput</name>
    <message>
        <source>このコンピューターには音声入力がありません。</source>
        <translation>This computer has no sound input.</translation>
    </message>
    <message>
        <source>音声入力「%1」を開けません。</source>
        <translation>The sound input &quot;%1&quot; cannot be opened.</translation>
    </message>
</context>
<context>
    <name>tekora::SupportMode</name>
    <message>
        <source>入力が違います｡もう一度回してください｡ </source>
        <translation>That was not the formula. Please turn it again. </translation>
    </message>
    <message>
        <source>支援モードを開始します。<byte value="xd"/>
この状態から始めてよいですか？</source>
        <translation>Start the support mode.
Start from this state?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>支援モード</source>
        <translation>Support mode</translation>
    </message>
    <message>
        <source>手動モード</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>次の式の通り回してください</source>
        <translation>Turn the next formula</translation>
    </message>
    <message>
        <source>次の式の通り回してください。</source>
        <translation>Turn the next formula.</translation>
    </message>
</context>
<context>
    <name>tekora::SupportWindow</name>
    <message>
        <source>６面完成支援</source>
        <translation>Solving support</translation>
    </message>
    <message>
        <source>次の式の通り回してください</source>
        <translation>Turn the next formula</translation>
    </message>
    <message>
        <source>記号</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>図式</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>入力した式</source>
        <translation>Entered</translation>
    </message>
    <message>
        <source>次の式</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>任せる</source>
        <translation>Do it</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>tekora::TimerSourcePanel</name>
    <message>
        <source>画面のキューブ</source>
        <translation>Cube on screen</translation>
    </message>
    <message>
        <source>スペースキー</source>
        <translation>Space bar</translation>
    </message>
    <message>
        <source>手入力</source>
        <translation>Typed times</translation>
    </message>
    <message>
        <source>スタックマット</source>
        <translation>Stackmat</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>計時</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>押す時間</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>スペースキーをこの時間押し続けると時計が緑になり、離すと計時が始まります</source>
        <translation>Hold Space this long and the clock turns green; release it to start</translation>
    </message>
    <message>
        <source>8 秒と 12 秒を音で知らせる</source>
        <translation>Sound at 8 s and 12 s</translation>
    </message>
    <message>
        <source>12.34、1:02.34、1234、DNF、12.34+ を 1 行に 1 つ</source>
        <translation>12.34, 1:02.34, 1234, DNF, 12.34+, one a line</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>スペースキーを押し続け、時計が緑になったら離すと始まります。どのキーでも止まり、Esc で取り消します。</source>
        <translation>Hold Space; release it once the clock is green to start. Any key stops the clock, Esc drops the solve.</translation>
    </message>
    <message>
        <source>時間を入力して Enter で記録します。</source>
        <translation>Type a time and press Enter to record it.</translation>
    </message>
</context>
<context>
    <name>tekora::WorkingFolder</name>
    <message>
        <source>（HOME も XDG_DATA_HOME も決まっていません）</source>
        <translation>(neither HOME nor XDG_DATA_HOME is set)</translation>
    </message>
    <message>
        <source>ファイルを置くフォルダーを作れないため、起動できません。<byte value="xd"/>
次のフォルダーのどれかを作れるようにしてください。<byte value="xd"/>
%1</source>
        <translation>The program cannot start: no folder for its files can be made.<byte value="xd"/>
Make sure that one of these folders can be created:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>tekora::challenge</name>
    <message>
        <source>%1%2％</source>
        <translation>%1%2%</translation>
    </message>
    <message>
        <source>%1問目</source>
        <translation>No.%1</translation>
    </message>
    <message>
        <source>「白赤緑」と「白青橙」の位置を交換してください。<byte value="xd"/>
ただし上段の向きは問いませんが、下段は崩せません。</source>
        <translation>Swap the white-red-green and white-blue-orange corners.<byte value="xd"/>
The top may stay twisted; keep the bottom layer.</translation>
    </message>
    <message>
        <source>「白赤青」と「白青橙」の位置を交換してください。<byte value="xd"/>
ただし上段の向きは問いませんが、下段は崩せません。</source>
        <translation>Swap the white-red-blue and white-blue-orange corners.<byte value="xd"/>
The top may stay twisted; keep the bottom layer.</translation>
    </message>
    <message>
        <source>「白赤青」のキューブを入れて、上段を完成させてください。</source>
        <translation>Put in the white-red-blue corner and complete the top layer.</translation>
    </message>
    <message>
        <source>「白赤青」の向きを変えて、上段を完成させてください。</source>
        <translation>Twist the white-red-blue corner and complete the top layer.</translation>
    </message>
    <message>
        <source>これ以上問題がありません。 <byte value="xd"/>
キューブマスターです。</source>
        <translation>There are no more problems. <byte value="xd"/>
You are a cube master.</translation>
    </message>
    <message>
        <source>まだ選べないレベルです。</source>
        <translation>That level is not open yet.</translation>
    </message>
    <message>
        <source>チャレンジモードを開始します。よろしいですか？</source>
        <translation>Challenge mode starts. Are you ready?</translation>
    </message>
    <message>
        <source>マスター</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>マスター級</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>上段の４つのキューブを正しい位置に置いてください。 <byte value="xd"/>
ただし上段の向きは問いませんが、下段は崩せません。</source>
        <translation>Put the four top corners in their places. <byte value="xd"/>
The top may stay twisted; keep the bottom layer.</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>問題レベルを１問目に戻します。</source>
        <translation>The level goes back to problem 1.</translation>
    </message>
    <message>
        <source>正解です。次へ進みます。 </source>
        <translation>Correct! On to the next problem. </translation>
    </message>
    <message>
        <source>残念です。もう一度挑戦してください。 </source>
        <translation>Not this time. Please try again. </translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>２つのキューブを入れて、上段を完成させてください。</source>
        <translation>Put in two corners and complete the top layer.</translation>
    </message>
    <message>
        <source>６面を完成させてください｡ </source>
        <translation>Solve all six faces. </translation>
    </message>
    <message>
        <source>６面を完成させてください｡</source>
        <translation>Solve all six faces.</translation>
    </message>
</context>
<context>
    <name>tekora::practice</name>
    <message>
        <source>%1<byte value="xd"/>
入力できる形：12.34、1:02.34、1234（12.34 秒）、DNF、12.34+（+2 込み）</source>
        <translation>%1<byte value="xd"/>
Accepted: 12.34, 1:02.34, 1234 (12.34 s), DNF, 12.34+ (+2 included)</translation>
    </message>
    <message>
        <source>+2 込みの記録は 2 秒より長くなります。</source>
        <translation>A result with its +2 is longer than 2 s.</translation>
    </message>
    <message>
        <source>0 秒の記録は入力できません。</source>
        <translation>A time of 0 s cannot be entered.</translation>
    </message>
    <message>
        <source>1 時間以上の記録は入力できません。</source>
        <translation>Times of an hour or more cannot be entered.</translation>
    </message>
    <message>
        <source>分のあとの秒は 59 までです。</source>
        <translation>After the minutes, the seconds go up to 59.</translation>
    </message>
    <message>
        <source>小数点は「.」で入力してください。</source>
        <translation>Please type the decimal point as &quot;.&quot;.</translation>
    </message>
    <message>
        <source>小数点以下は 3 桁までです。</source>
        <translation>At most three decimals.</translation>
    </message>
    <message>
        <source>時間が入力されていません。</source>
        <translation>No time was entered.</translation>
    </message>
    <message>
        <source>時間として読めません。</source>
        <translation>This cannot be read as a time.</translation>
    </message>
</context>
<context>
    <name>tekora::solver</name>
    <message>
        <source>すべての面が完成しました。</source>
        <translation>All faces are complete.</translation>
    </message>
    <message>
        <source>まず白の面を揃えます。<byte value="xd"/>
白・赤・青の三面体を正面に持ってきます。</source>
        <translation>First the white face.<byte value="xd"/>
The white-red-blue corner comes to the front.</translation>
    </message>
    <message>
        <source>上段の向きを揃えます。</source>
        <translation>Twisting the top corners.</translation>
    </message>
    <message>
        <source>上段三面体の移動中</source>
        <translation>Moving the top corners</translation>
    </message>
    <message>
        <source>前、右、左のキューブを右回りに動かします。</source>
        <translation>The front, right and left corners move clockwise.</translation>
    </message>
    <message>
        <source>前、右、左のキューブを左回りに動かします。</source>
        <translation>The front, right and left corners move anticlockwise.</translation>
    </message>
    <message>
        <source>前と右のキューブを入れ替えます。</source>
        <translation>The front and right corners swap places.</translation>
    </message>
    <message>
        <source>前と左のキューブを入れ替えます。</source>
        <translation>The front and left corners swap places.</translation>
    </message>
    <message>
        <source>右、左、後のキューブを右回りに動かします。</source>
        <translation>The right, left and back corners move clockwise.</translation>
    </message>
    <message>
        <source>右、左、後のキューブを左回りに動かします。</source>
        <translation>The right, left and back corners move anticlockwise.</translation>
    </message>
    <message>
        <source>右と左のキューブを入れ替えます。</source>
        <translation>The right and left corners swap places.</translation>
    </message>
    <message>
        <source>右と後のキューブを入れ替えます。</source>
        <translation>The right and back corners swap places.</translation>
    </message>
    <message>
        <source>左と後のキューブを入れ替えます。</source>
        <translation>The left and back corners swap places.</translation>
    </message>
    <message>
        <source>最後に上段の色を揃えます。</source>
        <translation>Last, the colours of the top layer.</translation>
    </message>
    <message>
        <source>次に白・橙・緑の三面体を正面に持ってきます。</source>
        <translation>Next the white-orange-green corner comes to the front.</translation>
    </message>
    <message>
        <source>次に白・赤・緑の三面体を正面に持ってきます。</source>
        <translation>Next the white-red-green corner comes to the front.</translation>
    </message>
    <message>
        <source>次に白・青・橙の三面体を正面に持ってきます。</source>
        <translation>Next the white-blue-orange corner comes to the front.</translation>
    </message>
    <message>
        <source>白の面が揃ったので、逆さまにします。</source>
        <translation>The white face is done: the cube turns upside down.</translation>
    </message>
    <message>
        <source>白の１個目移動中</source>
        <translation>Moving white corner 1</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>逆さまにして黄色の面を揃えます。</source>
        <translation>Upside down: now the yellow face.</translation>
    </message>
    <message>
        <source>黄色が揃いました。<byte value="xd"/>
上面キューブの位置を入れ替えます。</source>
        <translation>Yellow is done.<byte value="xd"/>
The top corners change places.</translation>
    </message>
    <message>
        <source>２面の向きを変えます。</source>
        <translation>Twisting two corners.</translation>
    </message>
    <message>
        <source>３面の向きを変えます。</source>
        <translation>Twisting three corners.</translation>
    </message>
    <message>
        <source>４面が黄色になっています。</source>
        <translation>All four show yellow on top.</translation>
    </message>
    <message>
        <source>４面の向きを変えます。</source>
        <translation>Twisting four corners.</translation>
    </message>
    <message>
        <source>６面完成</source>
        <translation>All six faces complete</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1あります。どの色も４枚ずつのはずです。</source>
        <translation>Stickers counted: %1. Each colour should be on four.</translation>
    </message>
    <message>
        <source>%1に六色のどれでもない色のシールがあります。</source>
        <translation>The %1 face has a sticker of none of the six colours.</translation>
    </message>
    <message>
        <source>%1の三面体が%2つあり、%3の三面体がありません。</source>
        <translation>There are %2 %1 corners and no %3 corner.</translation>
    </message>
    <message>
        <source>%1の角に、ありえない色の組み合わせの三面体があります（%2）。%3と%4は向かい合う面の色です。</source>
        <translation>The %1 corner has colours that never meet (%2): %3 and %4 are on opposite faces.</translation>
    </message>
    <message>
        <source>%1の角に、同じ色を二つ持つ三面体があります（%2）。</source>
        <translation>The %1 corner shows one colour twice (%2).</translation>
    </message>
    <message>
        <source>%1の角の%2の三面体は、色の並びが鏡に映したように逆になっています。</source>
        <translation>The %2 corner at %1 has its colours in mirrored order.</translation>
    </message>
    <message>
        <source>%1・%2・%3</source>
        <translation>%1-%2-%3</translation>
    </message>
    <message>
        <source>%1色が%2枚</source>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>この状態からは揃えられません。<byte value="xd"/>
%1</source>
        <translation>This cube cannot be solved.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>すべてのキューブが正しい位置にあります。</source>
        <translation>Every corner is in its place.</translation>
    </message>
    <message>
        <source>すべての面が完成しました。<byte value="xd"/>
支援モードを終了します。</source>
        <translation>All faces are complete.<byte value="xd"/>
Support mode ends.</translation>
    </message>
    <message>
        <source>三面体のねじれが合いません。一つの角だけをねじって付け直した状態なので、回すだけでは揃いません。</source>
        <translation>The corner twists do not add up: one corner was twisted in place, so no turning solves it.</translation>
    </message>
    <message>
        <source>上・前・右</source>
        <translation>up-front-right</translation>
    </message>
    <message>
        <source>上・前・左</source>
        <translation>up-front-left</translation>
    </message>
    <message>
        <source>上・後・右</source>
        <translation>up-back-right</translation>
    </message>
    <message>
        <source>上・後・左</source>
        <translation>up-back-left</translation>
    </message>
    <message>
        <source>上段キューブの位置を変えます。<byte value="xd"/>
黄、赤、青の三面体を手前に持ってきます。</source>
        <translation>Now the top corners change places.<byte value="xd"/>
The yellow-red-blue corner comes to the front.</translation>
    </message>
    <message>
        <source>上面</source>
        <translation>up</translation>
    </message>
    <message>
        <source>下・前・右</source>
        <translation>down-front-right</translation>
    </message>
    <message>
        <source>下・前・左</source>
        <translation>down-front-left</translation>
    </message>
    <message>
        <source>下・後・右</source>
        <translation>down-back-right</translation>
    </message>
    <message>
        <source>下・後・左</source>
        <translation>down-back-left</translation>
    </message>
    <message>
        <source>下面</source>
        <translation>down</translation>
    </message>
    <message>
        <source>全面が揃っています。</source>
        <translation>All faces are solved.</translation>
    </message>
    <message>
        <source>前面</source>
        <translation>front</translation>
    </message>
    <message>
        <source>右面</source>
        <translation>right</translation>
    </message>
    <message>
        <source>左面</source>
        <translation>left</translation>
    </message>
    <message>
        <source>後面</source>
        <translation>back</translation>
    </message>
    <message>
        <source>支援モード</source>
        <translation>Support mode</translation>
    </message>
    <message>
        <source>橙</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>白</source>
        <translation>white</translation>
    </message>
    <message>
        <source>白の%1 個目移動中</source>
        <translation>Moving white corner%1</translation>
    </message>
    <message>
        <source>白の面の向きと位置が揃ったので、逆さまにします。</source>
        <translation>The white face is done: the cube turns upside down.</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>途中で状態が変わったため、揃っていません。</source>
        <translation>The cube was changed on the way, so it is not solved.</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>yellow</translation>
    </message>
</context>
</TS>
