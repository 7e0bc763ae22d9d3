// A small room editor host: it drives libquelpin2.so the way a real editor does, through P/Invoke,
// and serves as the example for host authors.
//
// It registers the library's callbacks, builds a room with shaped items, a critter, a beam, a
// background rectangle, a selection and an element tree, saves it, loads it back and checks that
// every value came back. Usage: mono Quelpin2Host.exe <game data folder> [folder to write into];
// the data folder (with the generated art) becomes the working folder, as for the game; without a
// folder to write into it writes into a fresh temporary one and removes it.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;

static class Native
{
    const string Lib = "quelpin2";

    // The library calls these; it takes texts as 8-bit strings and hands back our string handles.
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ExceptionCallback(string message);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ArgumentCallback(string message, string paramName);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate IntPtr StringCallback(IntPtr text);

    [DllImport(Lib)] public static extern void SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(
        ExceptionCallback application, ExceptionCallback arithmetic, ExceptionCallback divideByZero,
        ExceptionCallback indexOutOfRange, ExceptionCallback invalidCast, ExceptionCallback invalidOperation,
        ExceptionCallback io, ExceptionCallback nullReference, ExceptionCallback outOfMemory,
        ExceptionCallback overflow);
    [DllImport(Lib)] public static extern void SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(
        ArgumentCallback argument, ArgumentCallback argumentNull, ArgumentCallback argumentOutOfRange);
    [DllImport(Lib)] public static extern void SWIGRegisterStringCallback_Quelpin2Wrapper(StringCallback callback);

    [DllImport(Lib)] public static extern IntPtr CSharp_new_CEditorInterface();
    [DllImport(Lib)] public static extern void CSharp_delete_CEditorInterface(IntPtr self);
    [DllImport(Lib)] public static extern int CSharp_MAX_EDITOR_UNDO_DEPTH_get();

    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_CreateApp(IntPtr self, int window, int hostValue);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_CloseApp(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_PerformAppMainLoopPass(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SetRenderingSize(IntPtr self, int width, int height);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetRenderingSizeX(IntPtr self);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetRenderingSizeY(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_CreateRoom(IntPtr self, int w, int h, int dx, int dy);
    [DllImport(Lib)] public static extern uint CSharp_CEditorInterface_LoadRoom(IntPtr self, string path);
    [DllImport(Lib)] public static extern uint CSharp_CEditorInterface_SaveRoom(IntPtr self, string path);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetRoomName(IntPtr self);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetRoomXSize(IntPtr self);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetRoomYSize(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SetWaterLevel(IntPtr self, int level);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetWaterLevel(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SetRoomGoal(IntPtr self, string goal);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetRoomGoal(IntPtr self);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_CreateNewItemAtCoords(IntPtr self, int x, int y, int weight);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_CreateNewObject(IntPtr self, string path);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_AddFieldToObject(IntPtr self, int index, int x, int y);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_ObjectShapeEditingComplete(IntPtr self, int index);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetShapeIdent(IntPtr self, int index);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetObjectXPos(IntPtr self, int index);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetObjectYPos(IntPtr self, int index);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetObjectWeight(IntPtr self, int index);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SetObjName(IntPtr self, int index, string name);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetObjName(IntPtr self, int index);
    [DllImport(Lib)] public static extern uint CSharp_CEditorInterface_IsCritter(IntPtr self, int index);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetCritterType(IntPtr self, int index);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SetCritterLookDir(IntPtr self, int index, string dir);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetCritterLookDir(IntPtr self, int index);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_CreateBeamAtPos(IntPtr self, int index, int type, int x, int y, int dir);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetBeamAtPos(IntPtr self, int index, int x, int y, int dir);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetBeamDir(IntPtr self, int index, int beam);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_CreateGrElemCont(IntPtr self, int index, string parent, int layer, string commands);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_CreateGrElemSprt(IntPtr self, int index, string parent, int layer, uint additive, string file, string name);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetElemType(IntPtr self, int index, string path);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetElemLayer(IntPtr self, int index, string path);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetElemFileName(IntPtr self, int index, string path);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetElemNongenChildrenCount(IntPtr self, int index, string path);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_ChangeBgRect(IntPtr self, int index, string text);
    [DllImport(Lib)] public static extern IntPtr CSharp_CEditorInterface_GetBgRect(IntPtr self, int index);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetNumOfBgRects(IntPtr self);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_NewSelection(IntPtr self, string name, int r, int g, int b, int a);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SelectionPushBackPoint(IntPtr self, int index, int x, int y);
    [DllImport(Lib)] public static extern void CSharp_CEditorInterface_SelectionClose(IntPtr self, int index);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_GetSelectionIndByName(IntPtr self, string name);
    [DllImport(Lib)] public static extern int CSharp_CEditorInterface_SelectionGetPointCount(IntPtr self, int index);
    [DllImport(Lib)] public static extern uint CSharp_CEditorInterface_SelectionClosed(IntPtr self, int index);
    [DllImport(Lib)] public static extern uint CSharp_CEditorInterface_SelectionPixelIn(IntPtr self, int index, int x, int y);
    [DllImport(Lib)] public static extern float CSharp_CEditorInterface_SelectionGetNearestEdgeDist(IntPtr self, int index, int x, int y);
}

static class Host
{
    // The library keeps no host string: each text it returns becomes an entry here, and the
    // handle it passes back is the entry's number plus one (0 stays "no string").
    static readonly List<string> strings = new List<string>();
    static readonly List<string> reports = new List<string>();

    // Delegates handed to native code must live as long as the library may call them.
    static readonly Native.ExceptionCallback onException = message => reports.Add("exception: " + message);
    static readonly Native.ArgumentCallback onArgument = (message, param) => reports.Add("argument: " + message);
    static readonly Native.StringCallback makeString = text =>
    {
        strings.Add(Marshal.PtrToStringAnsi(text));
        return new IntPtr(strings.Count);
    };

    static string Text(IntPtr handle) => handle == IntPtr.Zero ? null : strings[(int)handle - 1];

    static int passed, failed;

    static void Check<T>(string what, T expected, T actual)
    {
        if (EqualityComparer<T>.Default.Equals(expected, actual))
        {
            ++passed;
            return;
        }
        ++failed;
        Console.WriteLine("FAILED {0}: expected {1}, got {2}", what, expected, actual);
    }

    const int BeamNormal = 1;
    const int DirRight = 2;

    static int Main(string[] args)
    {
        if (args.Length < 1 || args.Length > 2)
        {
            Console.WriteLine("usage: Quelpin2Host.exe <game data folder> [folder to write into]");
            return 2;
        }
        bool ownFolder = args.Length == 1;
        string folder = Path.GetFullPath(
            ownFolder ? Path.Combine(Path.GetTempPath(), "qp2-host-" + Guid.NewGuid().ToString("N")) : args[1]);
        Directory.SetCurrentDirectory(args[0]);
        Directory.CreateDirectory(folder);
        try
        {
            return Run("Objects/Critters/SmallFish.txt", Path.Combine(folder, "host_room.txt"));
        }
        finally
        {
            if (ownFolder)
                Directory.Delete(folder, true);
        }
    }

    static int Run(string fishFile, string roomFile)
    {
        Native.SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(onException, onException, onException, onException,
            onException, onException, onException, onException, onException, onException);
        Native.SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(onArgument, onArgument, onArgument);
        Native.SWIGRegisterStringCallback_Quelpin2Wrapper(makeString);
        Check("undo depth", 25, Native.CSharp_MAX_EDITOR_UNDO_DEPTH_get());

        IntPtr editor = Native.CSharp_new_CEditorInterface();
        // A real editor passes its X11 window; 0 with a non-zero second value embeds the engine in a
        // window of its own.
        Native.CSharp_CEditorInterface_CreateApp(editor, 0, 1);
        Native.CSharp_CEditorInterface_SetRenderingSize(editor, 800, 600);
        Check("rendering width", 800, Native.CSharp_CEditorInterface_GetRenderingSizeX(editor));
        Check("rendering height", 600, Native.CSharp_CEditorInterface_GetRenderingSizeY(editor));
        Native.CSharp_CEditorInterface_CreateRoom(editor, 32, 24, 30, 30);
        Native.CSharp_CEditorInterface_SetWaterLevel(editor, 6);
        Native.CSharp_CEditorInterface_SetRoomGoal(editor, "rgt_get_out");

        // An L-shaped heavy item, drawn cell by cell as the editor's shape tool does.
        int item = Native.CSharp_CEditorInterface_CreateNewItemAtCoords(editor, 10, 10, 2);
        Native.CSharp_CEditorInterface_AddFieldToObject(editor, item, 10, 11);
        Native.CSharp_CEditorInterface_AddFieldToObject(editor, item, 11, 11);
        Native.CSharp_CEditorInterface_ObjectShapeEditingComplete(editor, item);
        Native.CSharp_CEditorInterface_SetObjName(editor, item, "anchor");
        string shape = Text(Native.CSharp_CEditorInterface_GetShapeIdent(editor, item));
        Native.CSharp_CEditorInterface_CreateBeamAtPos(editor, item, BeamNormal, 11, 11, DirRight);

        // Its own look: a container with one sprite, as the element editor builds it.
        const string sprite = "Graphics/Objects/x30/seaweed/1x2-01/0001.png";
        Check("root made", true, Native.CSharp_CEditorInterface_CreateGrElemCont(editor, item, "", 0, "") >= 0);
        Check("sprite made", true, Native.CSharp_CEditorInterface_CreateGrElemSprt(editor, item, "/", 2, 0, sprite, "") >= 0);

        int fish = Native.CSharp_CEditorInterface_CreateNewObject(editor, fishFile);
        Check("fish inserted", true, fish > item);
        Native.CSharp_CEditorInterface_SetCritterLookDir(editor, fish, "dir_left");
        int fishX = Native.CSharp_CEditorInterface_GetObjectXPos(editor, fish);
        int fishY = Native.CSharp_CEditorInterface_GetObjectYPos(editor, fish);

        const string rect = "0|0|3200|2400|0|0|100|100|Graphics/Envir/x30/back.png||0|false|1|1|1|1.5|255|200|220|255|1|dir_left";
        Native.CSharp_CEditorInterface_ChangeBgRect(editor, 0, rect);
        Native.CSharp_CEditorInterface_NewSelection(editor, "Exit", 0, 255, 0, 255);
        Native.CSharp_CEditorInterface_SelectionPushBackPoint(editor, 0, 30, 30);
        Native.CSharp_CEditorInterface_SelectionPushBackPoint(editor, 0, 150, 30);
        Native.CSharp_CEditorInterface_SelectionPushBackPoint(editor, 0, 150, 120);
        Native.CSharp_CEditorInterface_SelectionClose(editor, 0);

        Native.CSharp_CEditorInterface_PerformAppMainLoopPass(editor);
        Check("saved", 1u, Native.CSharp_CEditorInterface_SaveRoom(editor, roomFile));
        Native.CSharp_CEditorInterface_CreateRoom(editor, 21, 16, 30, 30);
        Check("loaded", 1u, Native.CSharp_CEditorInterface_LoadRoom(editor, roomFile));

        Check("room name", roomFile.Replace('\\', '/'), Text(Native.CSharp_CEditorInterface_GetRoomName(editor)));
        Check("width", 32, Native.CSharp_CEditorInterface_GetRoomXSize(editor));
        Check("height", 24, Native.CSharp_CEditorInterface_GetRoomYSize(editor));
        Check("water level", 6, Native.CSharp_CEditorInterface_GetWaterLevel(editor));
        Check("goal", "rgt_get_out", Text(Native.CSharp_CEditorInterface_GetRoomGoal(editor)));
        Check("item shape", shape, Text(Native.CSharp_CEditorInterface_GetShapeIdent(editor, item)));
        Check("item weight", "ow_heavy", Text(Native.CSharp_CEditorInterface_GetObjectWeight(editor, item)));
        Check("item name", "anchor", Text(Native.CSharp_CEditorInterface_GetObjName(editor, item)));
        Check("root kept", 1, Native.CSharp_CEditorInterface_GetElemType(editor, item, ""));
        Check("children kept", 1, Native.CSharp_CEditorInterface_GetElemNongenChildrenCount(editor, item, ""));
        Check("sprite kept", 2, Native.CSharp_CEditorInterface_GetElemType(editor, item, "/0"));
        Check("sprite layer", 2, Native.CSharp_CEditorInterface_GetElemLayer(editor, item, "/0"));
        Check("sprite file", sprite, Text(Native.CSharp_CEditorInterface_GetElemFileName(editor, item, "/0")));
        int beam = Native.CSharp_CEditorInterface_GetBeamAtPos(editor, item, 11, 11, DirRight);
        Check("beam found", 0, beam);
        Check("beam direction", "dir_right", Text(Native.CSharp_CEditorInterface_GetBeamDir(editor, item, beam)));
        Check("fish is a critter", 1u, Native.CSharp_CEditorInterface_IsCritter(editor, fish));
        Check("fish type", "ct_small_fish", Text(Native.CSharp_CEditorInterface_GetCritterType(editor, fish)));
        Check("fish looks", "dir_left", Text(Native.CSharp_CEditorInterface_GetCritterLookDir(editor, fish)));
        Check("fish x", fishX, Native.CSharp_CEditorInterface_GetObjectXPos(editor, fish));
        Check("fish y", fishY, Native.CSharp_CEditorInterface_GetObjectYPos(editor, fish));
        Check("rectangles", 1, Native.CSharp_CEditorInterface_GetNumOfBgRects(editor));
        Check("rectangle", rect, Text(Native.CSharp_CEditorInterface_GetBgRect(editor, 0)));
        int exit = Native.CSharp_CEditorInterface_GetSelectionIndByName(editor, "exit");
        Check("selection found", 0, exit);
        Check("selection points", 3, Native.CSharp_CEditorInterface_SelectionGetPointCount(editor, exit));
        Check("selection closed", 1u, Native.CSharp_CEditorInterface_SelectionClosed(editor, exit));
        Check("inside the selection", 1u, Native.CSharp_CEditorInterface_SelectionPixelIn(editor, exit, 120, 50));
        Check("edge distance", 10.0f, Native.CSharp_CEditorInterface_SelectionGetNearestEdgeDist(editor, exit, 100, 40));

        // A null text is reported, not crashed on.
        Check("null path", 0u, Native.CSharp_CEditorInterface_LoadRoom(editor, null));
        Check("null reported", "argument: null string", reports.Count > 0 ? reports[reports.Count - 1] : "");
        reports.RemoveAt(reports.Count - 1);

        Native.CSharp_CEditorInterface_CloseApp(editor);
        Native.CSharp_delete_CEditorInterface(editor);

        foreach (string report in reports)
            Console.WriteLine("unexpected report: " + report);
        failed += reports.Count;
        Console.WriteLine("host: {0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}
