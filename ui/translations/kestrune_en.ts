<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于 Kestrune</source>
        <translation>About Kestrune</translation>
    </message>
    <message>
        <source>🏢 公司名称</source>
        <translation>🏢 Company</translation>
    </message>
    <message>
        <source>🌐 官方网站</source>
        <translation>🌐 Website</translation>
    </message>
    <message>
        <source>📧 联系方式</source>
        <translation>📧 Contact</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>AgeChoice</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>1天</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>7天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30天</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>90天</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>180天</source>
        <translation>180 days</translation>
    </message>
    <message>
        <source>1年</source>
        <translation>1 year</translation>
    </message>
</context>
<context>
    <name>CategoryCard</name>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>未扫描</source>
        <translation>Not scanned</translation>
    </message>
    <message>
        <source>📂 查看详情</source>
        <translation>📂 Show files</translation>
    </message>
    <message>
        <source>查看详情：</source>
        <translation>Show files: </translation>
    </message>
    <message>
        <source>选择此分类</source>
        <translation>Select this category</translation>
    </message>
    <message>
        <source>选择此分类：</source>
        <translation>Select this category: </translation>
    </message>
</context>
<context>
    <name>CategoryStats</name>
    <message>
        <source> (个人文件)</source>
        <translation> (your own files)</translation>
    </message>
    <message>
        <source>共 %1 个文件 | 总计 %2</source>
        <translation>%1 files | %2 in all</translation>
    </message>
</context>
<context>
    <name>CleanupHandlerModel</name>
    <message>
        <source> (需要管理员权限)</source>
        <translation> (needs administrator rights)</translation>
    </message>
    <message>
        <source>
⚠️ 删除旧版 Windows 后将无法回退到以前的版本</source>
        <translation>
⚠️ Once the previous Windows is deleted, you cannot go back to it</translation>
    </message>
    <message>
        <source>
⚠️ 有些清理项需要运行很多分钟, 其间可按 ⏹ 停止</source>
        <translation>
⚠️ Some cleanups run for many minutes; press ⏹ to stop them</translation>
    </message>
    <message>
        <source>共 %1 项清理 | 估算 %2</source>
        <translation>%1 cleanups | about %2</translation>
    </message>
    <message>
        <source> | %1 项无法估算</source>
        <translation> | %1 could not be estimated</translation>
    </message>
    <message>
        <source>
由 Windows 自己的清理程序删除; 勾选后随清理一起运行</source>
        <translation>
Deleted by Windows&apos; own cleanup programs; checked ones run with the clean</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>

将运行 %1 项Windows自带清理: %2</source>
        <translation>

Will run %1 Windows cleanups: %2</translation>
    </message>
    <message>
        <source>

Windows自带清理:</source>
        <translation>

Windows cleanups:</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>查看失败详情...</source>
        <translation>Show failures...</translation>
    </message>
</context>
<context>
    <name>DiskCleanerApp</name>
    <message>
        <source>📂 查看详情</source>
        <translation>📂 Show files</translation>
    </message>
    <message>
        <source>📁 收起详情</source>
        <translation>📁 Hide files</translation>
    </message>
    <message>
        <source>已选择 %1 个文件, %2</source>
        <translation>%1 files selected, %2</translation>
    </message>
    <message>
        <source> (其中个人文件 %1 个, %2)</source>
        <translation> (%1 of your own files, %2)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>选中的 %1 个文件都是最近 %2 内修改过的, 已全部跳过。</source>
        <translation>All %1 selected files were modified within the last %2 and were skipped.</translation>
    </message>
    <message>
        <source>请先选择要清理的文件!</source>
        <translation>Select the files to clean first!</translation>
    </message>
    <message>
        <source>确定要运行选中的 %1 项Windows自带清理吗?</source>
        <translation>Run the %1 selected Windows cleanups?</translation>
    </message>
    <message>
        <source>确定要清理选中的 %1 个文件吗?
总计大小: %2</source>
        <translation>Clean the %1 selected files?
Total size: %2</translation>
    </message>
    <message>
        <source>
(跳过 %1 个较新的文件)</source>
        <translation>
(%1 newer files skipped)</translation>
    </message>
    <message>
        <source>确认清理</source>
        <translation>Confirm clean</translation>
    </message>
    <message>
        <source>开始清理...</source>
        <translation>Cleaning...</translation>
    </message>
    <message>
        <source>, 剩余 %1 个文件, 总计 %2</source>
        <translation>, %1 files left, %2 in all</translation>
    </message>
    <message>
        <source>清理后: 已用 %1 | 可用 %2</source>
        <translation>After: %1 used | %2 free</translation>
    </message>
    <message>
        <source>释放空间: </source>
        <translation>Space freed: </translation>
    </message>
    <message>
        <source>清理已停止! 释放 %1%2</source>
        <translation>Clean stopped! Freed %1%2</translation>
    </message>
    <message>
        <source>清理完成! 释放 %1%2 (100%)</source>
        <translation>Clean finished! Freed %1%2 (100%)</translation>
    </message>
    <message>
        <source>清理已停止!</source>
        <translation>Clean stopped!</translation>
    </message>
    <message>
        <source>清理完成!</source>
        <translation>Clean finished!</translation>
    </message>
    <message>
        <source>

成功清理: %1 个文件
释放空间: %2
实际释放: %3</source>
        <translation>

Cleaned: %1 files
Space freed: %2
Actually freed: %3</translation>
    </message>
    <message>
        <source>
(实际释放较少: 可能其他程序同时写入了磁盘, 或删除的是稀疏文件、有其他硬链接的文件, 或仍被占用的文件要到重启后才释放空间)</source>
        <translation>
(Less was freed: another program may have written to the disk, or the files were sparse, had other hard links, or are still in use and free their space after a restart)</translation>
    </message>
    <message>
        <source>
(实际释放较多: 可能其他程序同时删除了文件或释放了磁盘空间)</source>
        <translation>
(More was freed: another program may have deleted files or freed space meanwhile)</translation>
    </message>
    <message>
        <source>
跳过 %1 个较新的文件</source>
        <translation>
%1 newer files skipped</translation>
    </message>
    <message>
        <source>清理已停止</source>
        <translation>Clean stopped</translation>
    </message>
    <message>
        <source>清理完成</source>
        <translation>Clean finished</translation>
    </message>
    <message>
        <source>

⚠️ %1 个文件无法删除
(%2)</source>
        <translation>

⚠️ %1 files could not be deleted
(%2)</translation>
    </message>
    <message>
        <source>文件可能被占用或需要管理员权限</source>
        <translation>files may be in use or need administrator rights</translation>
    </message>
    <message>
        <source>✨ 本软件完全免费、无广告 ✨</source>
        <translation>✨ Completely free, no ads ✨</translation>
    </message>
    <message>
        <source>💡 智能清理临时文件、垃圾文件及常用软件的缓存文件</source>
        <translation>💡 Cleans temporary files, junk and the caches of common programs</translation>
    </message>
    <message>
        <source>清理前: 加载中...</source>
        <translation>Before: loading...</translation>
    </message>
    <message>
        <source>清理后: 未清理</source>
        <translation>After: not cleaned yet</translation>
    </message>
    <message>
        <source>释放空间: 0 MB</source>
        <translation>Space freed: 0 MB</translation>
    </message>
    <message>
        <source>🔍 开始扫描</source>
        <translation>🔍 Scan</translation>
    </message>
    <message>
        <source>🧹 清理选中</source>
        <translation>🧹 Clean selected</translation>
    </message>
    <message>
        <source>☑ 全选</source>
        <translation>☑ All</translation>
    </message>
    <message>
        <source>☐ 取消</source>
        <translation>☐ None</translation>
    </message>
    <message>
        <source>🔄 刷新</source>
        <translation>🔄 Refresh</translation>
    </message>
    <message>
        <source>ℹ️ 关于</source>
        <translation>ℹ️ About</translation>
    </message>
    <message>
        <source>📊 空间分析</source>
        <translation>📊 Space usage</translation>
    </message>
    <message>
        <source>未修改时长:</source>
        <translation>Unmodified for:</translation>
    </message>
    <message>
        <source>只清理多久未修改的文件</source>
        <translation>Clean only files unmodified for this long</translation>
    </message>
    <message>
        <source>只清理这么久没有修改过的文件, 较新的文件保留 (回收站整体清理)</source>
        <translation>Clean only files not modified for this long; newer files are kept (the recycle bin is cleaned whole)</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>清理前: 已用 %1 | 可用 %2</source>
        <translation>Before: %1 used | %2 free</translation>
    </message>
    <message>
        <source>清理前: 无法获取磁盘信息</source>
        <translation>Before: disk space unavailable</translation>
    </message>
    <message>
        <source>以下程序正在运行: %1
建议先关闭它们再清理，否则部分文件可能无法删除。
仍要继续吗?</source>
        <translation>These programs are running: %1
Close them before cleaning, or some files may not be deleted.
Continue anyway?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>程序正在运行</source>
        <translation>Programs running</translation>
    </message>
    <message>
        <source>开始扫描...</source>
        <translation>Scanning...</translation>
    </message>
    <message>
        <source>正在扫描...</source>
        <translation>Scanning...</translation>
    </message>
    <message>
        <source>正在扫描... 已发现 %1 个文件</source>
        <translation>Scanning... %1 files found</translation>
    </message>
    <message>
        <source>未扫描</source>
        <translation>Not scanned</translation>
    </message>
    <message>
        <source>扫描已停止! 发现 %1 个文件, 总计 %2</source>
        <translation>Scan stopped! %1 files found, %2 in all</translation>
    </message>
    <message>
        <source>扫描完成! 发现 %1 个文件, 总计 %2 (100%)</source>
        <translation>Scan finished! %1 files found, %2 in all (100%)</translation>
    </message>
    <message>
        <source>扫描已停止! 未发现可清理的文件</source>
        <translation>Scan stopped! Nothing to clean found</translation>
    </message>
    <message>
        <source>扫描完成! 未发现可清理的文件 (100%)</source>
        <translation>Scan finished! Nothing to clean found (100%)</translation>
    </message>
    <message>
        <source>打开所在文件夹</source>
        <translation>Open containing folder</translation>
    </message>
    <message>
        <source>复制路径</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>勾选选中项</source>
        <translation>Check highlighted</translation>
    </message>
    <message>
        <source>取消勾选选中项</source>
        <translation>Uncheck highlighted</translation>
    </message>
    <message>
        <source>⏹ 停止</source>
        <translation>⏹ Stop</translation>
    </message>
    <message>
        <source>💾  C盘空间信息</source>
        <translation>💾  Drive C: space</translation>
    </message>
    <message>
        <source>💾  主目录磁盘空间信息</source>
        <translation>💾  Home folder&apos;s disk space</translation>
    </message>
</context>
<context>
    <name>FailureDetails</name>
    <message>
        <source>%1: %2 个文件</source>
        <translation>%1: %2 files</translation>
    </message>
    <message>
        <source>
提示: </source>
        <translation>
Hint: </translation>
    </message>
    <message>
        <source>

……另有 %1 个文件未列出</source>
        <translation>

…and %1 more files not listed</translation>
    </message>
    <message>
        <source>文件可能被占用或需要管理员权限</source>
        <translation>files may be in use or need administrator rights</translation>
    </message>
</context>
<context>
    <name>FailureWindow</name>
    <message>
        <source>无法删除的文件</source>
        <translation>Files not deleted</translation>
    </message>
    <message>
        <source>⚠️ %1 个文件无法删除, 按原因分组:</source>
        <translation>⚠️ %1 files could not be deleted, by reason:</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>占用程序</source>
        <translation>Held by</translation>
    </message>
    <message>
        <source> — 提示: </source>
        <translation> — hint: </translation>
    </message>
    <message>
        <source>……另有 %1 个文件未列出 (复制全部可得到完整列表)</source>
        <translation>…and %1 more files not listed (Copy all gives the full list)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>已删除</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>%1
大小: %2 字节%3%4</source>
        <translation>%1
Size: %2 bytes%3%4</translation>
    </message>
    <message>
        <source>
回收站中: </source>
        <translation>
In the recycle bin: </translation>
    </message>
    <message>
        <source>
已删除</source>
        <translation>
Deleted</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>SpaceFileModel</name>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>所在文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>SpaceFolderModel</name>
    <message>
        <source> (无法读取)</source>
        <translation> (unreadable)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>占比</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>文件数</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>SpaceTypeModel</name>
    <message>
        <source>(无后缀)</source>
        <translation>(no extension)</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>File types</translation>
    </message>
    <message>
        <source>文件数</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>总大小</source>
        <translation>Total size</translation>
    </message>
    <message>
        <source>占比</source>
        <translation>Share</translation>
    </message>
</context>
<context>
    <name>SpaceWindow</name>
    <message>
        <source>空间分析 - </source>
        <translation>Space usage - </translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>⏹ 停止</source>
        <translation>⏹ Stop</translation>
    </message>
    <message>
        <source>空间分析视图</source>
        <translation>Space usage views</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>最大的文件</source>
        <translation>Largest files</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>File types</translation>
    </message>
    <message>
        <source>只统计, 不删除任何文件。右键点击一行可打开所在文件夹或复制路径。</source>
        <translation>Only counts, deletes nothing. Right-click a row to open its folder or copy its path.</translation>
    </message>
    <message>
        <source>📄 导出 CSV</source>
        <translation>📄 Export CSV</translation>
    </message>
    <message>
        <source>正在分析...</source>
        <translation>Analysing...</translation>
    </message>
    <message>
        <source>正在停止...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <source>正在分析: %1 个文件 · %2</source>
        <translation>Analysing: %1 files · %2</translation>
    </message>
    <message>
        <source>已停止: 已统计 </source>
        <translation>Stopped: counted </translation>
    </message>
    <message>
        <source>分析完成: 共 </source>
        <translation>Analysis finished: </translation>
    </message>
    <message>
        <source>, %1 个文件, %2 个文件夹</source>
        <translation>, %1 files, %2 folders</translation>
    </message>
    <message>
        <source>, %1 个文件夹无法读取</source>
        <translation>, %1 folders unreadable</translation>
    </message>
    <message>
        <source>打开所在文件夹</source>
        <translation>Open containing folder</translation>
    </message>
    <message>
        <source>复制路径</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>无法写入文件: </source>
        <translation>Cannot write the file: </translation>
    </message>
</context>
</TS>
